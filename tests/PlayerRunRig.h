#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/Input.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/SoundManager.h"
#include "EngineServices.h"
#include "TestSupport.h"
#include "level/Player.h"

namespace testing_support {

// The game's services with the player module, its figure built as at start-up, in a copy of the
// data folders that is the working directory. Each tick steps the world at 60 Hz and then runs
// the player's update, its sprites and the shared effects, as the in-game frame does.
class PlayerRunRig : public ::testing::Test, protected testing_support::EngineServices {
protected:
    static constexpr double pi = 3.14159265358979323846;
    static constexpr float dt = 1.0f / 60.0f;
    // The figure's start on the floor line at y 990 px: the 300 px body's bottom rests on it.
    static inline const QM::Vec2 startCentre{400.0f, 840.0f};
    static constexpr float floorY = 990.0f;

    void SetUp() override
    {
        if (dir.empty()) { // once per test, also when a table's rows start afresh
            dir = testing_support::copyDataFolders("player-run");
            ASSERT_EQ(::chdir(dir.c_str()), 0);
        }
        startServices(testing_support::testDisplay());
        ASSERT_EQ(display->windowWidth, 1280);
        ASSERT_EQ(display->windowHeight, 720);
        al_reserve_samples(30);
        animations->load("Resources/Images/Ingame/Animations/shot_anim.png", 8, 4, "shot");
        sounds->loadSong("Resources/Sounds/steps.ogg", "steps");
        player = std::make_unique<Player>(services);
        player->loadAssets();
        player->clear();
    }

    // Also run between the rows of a table, each row starting on fresh services.
    void TearDown() override
    {
        player.reset();
        stopServices();
    }
    void restart()
    {
        TearDown();
        SetUp();
    }

    // Loads the one-shot sounds by key; a test leaves one out to see that it is asked for.
    void loadSounds(std::initializer_list<const char*> keys)
    {
        const std::map<std::string, std::string> files = {{"shot_player", "Resources/Sounds/gun.ogg"},
                                                          {"hit", "Resources/Sounds/hit.ogg"},
                                                          {"destroy_shot", "Resources/Sounds/shot_destroy.ogg"}};
        for (const char* key : keys)
            sounds->loadSound(files.at(key), key);
    }
    void loadAllSounds() { loadSounds({"shot_player", "hit", "destroy_shot"}); }

    void addFloor() { physics->createSurface(QM::Vec2(-3000.0f, floorY), QM::Vec2(9000.0f, floorY), "floor"); }

    // A floor, the player on it, at rest.
    void standOnFloor()
    {
        addFloor();
        player->startRun(physics);
        for (int i = 0; i < 30; ++i)
            tick();
    }

    void tick(bool canAct = true)
    {
        physics->step(60.0f);
        player->update(physics, canAct);
        player->sprites->update();
        animations->update();
        input->endFrame();
    }

    void hold(int keycode, bool down) { testing_support::holdKey(*input, keycode, down); }

    b2Body* body() { return physics->getCapsule("player")->body; }
    QM::ExtBitmap* sprite() { return player->sprites->get("player"); }
    bool stepsPlaying() { return al_get_sample_instance_playing(sounds->getSong("steps")->instance); }
    QM::Vec2 centre() { return QM::Vec2(player->sprites->getRect("player")->x, player->sprites->getRect("player")->y); }

    // A still shot (no speed) of the given kind at a world point, px.
    QM::Projectile* shotAt(QM::Vec2 p, QM::Vec2 dir, int kind)
    {
        b2Body* shot = physics->shootProjectile(p, dir);
        QM::PhysicsWorld::setBodyTag(shot, kind);
        return physics->projectiles.back().get();
    }

    static bool touchesAnything(const QM::Projectile& shot)
    {
        for (b2ContactEdge* e = shot.body->GetContactList(); e; e = e->next)
            if (e->contact->IsTouching())
                return true;
        return false;
    }

    // For a touching contact of the shot with the player: whether the player is fixture A.
    // -1 when the shot touches no player.
    static int playerIsFixtureA(const QM::Projectile& shot)
    {
        for (b2ContactEdge* e = shot.body->GetContactList(); e; e = e->next) {
            if (!e->contact->IsTouching() || QM::PhysicsWorld::bodyTag(e->other) != QM::PhysicsWorld::kindPlayer)
                continue;
            return e->contact->GetFixtureA()->GetBody() == e->other ? 1 : 0;
        }
        return -1;
    }

    std::string dir;
    std::unique_ptr<Player> player;
};

} // namespace testing_support
