#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <box2d/box2d.h>

#include "QMALengine/Circle.h"
#include "QMALengine/DialogSystem.h"
#include "QMALengine/ExtBitmap.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/LightSystem.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/Square.h"
#include "ActorsPlay.h"
#include "EditorHarness.h"
#include "actors/Dialogs.h"
#include "actors/Enemies.h"
#include "actors/Levers.h"
#include "actors/Lights.h"
#include "actors/NPCs.h"
#include "level/Gate.h"
#include "level/ImportExport.h"
#include "level/Player.h"
#include "props/Backgrounds.h"
#include "props/Boxes.h"
#include "props/Circles.h"

// Test play in the editor runs the level's objects as a level in play does, and every start of
// test play and every R begins them afresh from the map as edited.

namespace {

using testing_support::EditorHarness;

// The editor entered from the main menu with map loaded as the Import/Export tab loads one.
void openInEditor(EditorHarness& game, const std::string& map)
{
    game.enterEditor();
    std::ofstream("Editor/Levels/testplay.txt") << map;
    game.importExport->load("Editor/Levels/testplay.txt");
}

QM::Vec2 playerCentre(EditorHarness& game)
{
    const QM::Rect r = game.player->getRect();
    return QM::Vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
}

// The player stands with its centre at (300, 800) px on a floor at y 950, its body from x 250 to
// 350.
const char* const propsMap = "PLY 300 800\nCAM 0 0 4000 1080\nFE 2000\nG 3600 775\n"
                             // In the player's way: a box that crumbles on the tick after the
                             // touch, then a disc that crumbles 0.5 s after it.
                             "B Editor/Boxes/Vokra/block1.png 0 400 850 100 100 0 1 0.5 0 0\n"
                             "C Editor/Circles/Vokra/level1circle.png 0 700 870 80 80 0 1 0.5 0 0.5\n"
                             "SF 0 950 4000 950\n";

bool boxBuilt(EditorHarness& game) { return game.physics->findSquare("b_0") != nullptr; }
bool discBuilt(EditorHarness& game) { return game.physics->findCircle("c_0") != nullptr; }

void expectArmedAt(EditorHarness& game)
{
    ASSERT_TRUE(boxBuilt(game));
    ASSERT_TRUE(discBuilt(game));
    const b2Vec2 box = game.physics->findSquare("b_0")->body->GetPosition();
    const b2Vec2 disc = game.physics->findCircle("c_0")->body->GetPosition();
    EXPECT_FLOAT_EQ(box.x * 100.0f, 450.0f);
    EXPECT_FLOAT_EQ(disc.x * 100.0f, 740.0f);
    const BoxRecord& b = game.boxes->records[0];
    const BoxRecord& c = game.circles->records[0];
    EXPECT_FALSE(b.touched || b.destroyed);
    EXPECT_FALSE(c.touched || c.destroyed);
    EXPECT_EQ(b.delayFrames, 0);
    EXPECT_EQ(c.delayFrames, 30);
}

// Walks right until both crumbled; returns the ticks from the disc's first touch to its crumble,
// or -1 when they did not both crumble within 600 ticks.
int walkThroughBoth(EditorHarness& game)
{
    int discTouched = -1;
    int discGone = -1;
    game.hold(ALLEGRO_KEY_D, true);
    for (int t = 0; t < 600 && discGone < 0 && game.editorTab == RunTab; ++t) {
        game.tick();
        if (discTouched < 0 && game.circles->records[0].touched)
            discTouched = t;
        if (!discBuilt(game))
            discGone = t;
    }
    game.hold(ALLEGRO_KEY_D, false);
    if (discGone < 0 || boxBuilt(game) || !game.boxes->records[0].destroyed)
        return -1;
    return discGone - discTouched;
}

TEST(TestPlayRun, CrumbledBoxesAndDiscsComeBackOnRAndAtEveryStartOfTestPlay)
{
    EditorHarness game("testplay-props");
    openInEditor(game, propsMap);
    ASSERT_EQ(game.boxes->records.size(), 1u);
    ASSERT_EQ(game.circles->records.size(), 1u);
    EXPECT_FALSE(boxBuilt(game)) << "no bodies outside test play";

    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game.editorTab, RunTab);
    expectArmedAt(game);
    EXPECT_EQ(walkThroughBoth(game), 31);
    // The sprites stay for the editor and the next run.
    EXPECT_TRUE(game.boxes->sprites->sprites.contains("0"));
    EXPECT_TRUE(game.circles->sprites->sprites.contains("0"));

    // R: both back where they were edited, armed with their whole delays, and they crumble again.
    game.pressAndTick(ALLEGRO_KEY_R);
    ASSERT_EQ(game.editorTab, RunTab);
    EXPECT_EQ(playerCentre(game), QM::Vec2(300.0f, 800.0f));
    expectArmedAt(game);
    EXPECT_EQ(walkThroughBoth(game), 31);

    // Leaving test play takes the bodies away; entering it again builds and arms them anew.
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game.editorTab, ImportExportTab);
    EXPECT_TRUE(game.physics->squares.empty());
    EXPECT_TRUE(game.physics->circles.empty());
    game.frame();
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game.editorTab, RunTab);
    expectArmedAt(game);
    EXPECT_EQ(walkThroughBoth(game), 31);
}

// A camera, a lever, a background, a box and a disc: every object of the five kinds whose sprites
// the editor fades.
const char* const fadedMap = "PLY 300 800\nCAM 0 0 4000 1080\nFE 2000\nG 3600 775\n"
                             "E 1100 400 0 0.5 300\n"
                             "LE 1300 800 0 -1\n"
                             "BG Editor/Backgrounds/Vokra/level1-1.png 0 0 600 400 0\n"
                             "B Editor/Boxes/Vokra/block1.png 0 600 850 100 100 0 1 0.5 0 -1\n"
                             "C Editor/Circles/Vokra/level1circle.png 1 800 870 80 80 0 1 0.5 0 -1\n"
                             "SF 0 950 4000 950\n";

// Every sprite of those five kinds.
std::vector<QM::ExtBitmap*> fadedSprites(EditorHarness& game)
{
    std::vector<QM::ExtBitmap*> all;
    for (const EnemyRecord& r : game.enemies->records) {
        all.push_back(game.enemies->sprites->get(r.headKey));
        all.push_back(game.enemies->sprites->get(r.holderKey));
    }
    for (const LeverRecord& r : game.levers->records)
        all.push_back(game.levers->sprites->get(r.key));
    for (const std::string& key : game.backgrounds->keys)
        all.push_back(game.backgrounds->sprites->get(key));
    for (const BoxRecord& r : game.boxes->records)
        all.push_back(game.boxes->sprites->get(r.key));
    for (const BoxRecord& r : game.circles->records)
        all.push_back(game.circles->sprites->get(r.key));
    return all;
}

// As the editor leaves objects that are not selected.
void fadeAll(EditorHarness& game)
{
    for (QM::ExtBitmap* sprite : fadedSprites(game)) {
        sprite->alpha = 0.4f;
        sprite->alphaStart = 0.4f;
        sprite->alphaActive = false;
    }
}

std::vector<float> alphas(EditorHarness& game)
{
    std::vector<float> out;
    for (const QM::ExtBitmap* sprite : fadedSprites(game))
        out.push_back(sprite->alpha);
    return out;
}

TEST(TestPlayRun, TestPlayAndTheLightsTabShowEveryCameraLeverBackgroundBoxAndDiscFullyOpaque)
{
    EditorHarness game("testplay-opaque");
    openInEditor(game, fadedMap);
    ASSERT_EQ(fadedSprites(game).size(), 6u);
    const std::vector<float> faded(6, 0.4f);
    const std::vector<float> opaque(6, 1.0f);

    // On the Import/Export tab they stay as they are.
    fadeAll(game);
    game.ticks(15);
    EXPECT_EQ(alphas(game), faded);

    // From 0.4 to 1.0 at 0.05 an update: 12 updates, and one for the last step's rounding.
    game.clickChangeRow();
    game.clickTab(LightsTab);
    game.ticks(13);
    EXPECT_EQ(alphas(game), opaque);

    game.clickImportExport();
    fadeAll(game);
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game.editorTab, RunTab);
    game.ticks(12);
    EXPECT_EQ(alphas(game), opaque);
}

// A camera that sees the player from the start, a lever within reach of the start that stays on,
// a dialog around the start, an NPC, a light lit 1 s that then fades by 0.5 px an update and one
// that starts dark; the gate a short walk to the right.
const char* const actorsMap = "PLY 300 800\nCAM 0 0 4000 1080\nFE 2000\nG 1900 775\n"
                              "E 1100 400 0 0 900\n"
                              "LE 350 800 0 -1\n"
                              "D 150 600 300 350 20 15 Hello Test&play -1\n"
                              "N 600 650 0 0\n"
                              "L 600 300 1 0 0 150 0.5 1 2 0.5 1\n"
                              "L 1400 300 0 0 1 100 0.5 0.5 1 2 0\n"
                              "SF 0 950 4000 950\n";

// Shoots at the camera's head every 15 ticks until it is down (at most 400 ticks). The head lies
// behind the open card, which takes a press on it, so the click goes on the line from the shoulder
// to the head, a fifth of the way along: beside the card, aimed the same.
bool shootCameraDown(EditorHarness& game)
{
    const QM::Rect* head = game.enemies->sprites->getRect("0c");
    for (int t = 0; t < 400 && game.enemies->records[0].hitPoints > 0 && game.editorTab == RunTab; ++t) {
        if (t % 15 == 0) {
            const QM::Rect& shoulder = game.player->armRect;
            testing_support::aimAtWorld(game, shoulder.x + (head->x - shoulder.x) * 0.2f,
                                        shoulder.y + (head->y - shoulder.y) * 0.2f);
            EXPECT_FALSE(game.dialogs->dialogSystem->coversMouse());
            game.input->mousePressed[1] = true;
        }
        game.tick();
    }
    return game.enemies->records[0].hitPoints <= 0;
}

TEST(TestPlayRun, CamerasLeversDialogsLightsAndNPCsRunInTestPlayAndStartAfreshOnRAndOnLeaving)
{
    EditorHarness game("testplay-actors");
    openInEditor(game, actorsMap);
    QM::DialogSystem& cards = *game.dialogs->dialogSystem;
    QM::LightSystem& lights = *game.lights->lightSystem;
    QM::ExtBitmapManager& cameraSprites = *game.enemies->sprites;
    EXPECT_EQ(cards.cards.size(), 0u);

    // The update of Space is the first of the run: the player stands in the dialog's area.
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game.editorTab, RunTab);
    int t = 1;
    ASSERT_EQ(cards.cards.size(), 1u);
    EXPECT_TRUE(cards.getCard("0")->open);
    EXPECT_FLOAT_EQ(lights.getIntensity("1"), 0.0f) << "dark from the start";
    EXPECT_EQ(game.npcs->sprites->sprites.size(), 1u);
    EXPECT_FALSE(game.levers->records[0].on);

    game.press(ALLEGRO_KEY_E);
    game.tick();
    ++t;
    EXPECT_TRUE(game.levers->records[0].on);
    EXPECT_FALSE(game.gate->open) << "the camera is still up";

    // The camera's first shot on the 61st update of the run, and it hurts; the lit light starts
    // fading after its second of hold.
    while (t < 60) {
        game.tick();
        ++t;
        EXPECT_TRUE(testing_support::shotsOfKind(game, QM::PhysicsWorld::kindCameraShot).empty()) << t;
        if (t == 27) {
            EXPECT_EQ(game.npcs->sprites->get("0")->frame, 3) << "frames 0 to 3, 9 updates each";
        }
    }
    game.tick();
    EXPECT_EQ(testing_support::shotsOfKind(game, QM::PhysicsWorld::kindCameraShot).size(), 1u);
    EXPECT_FLOAT_EQ(lights.getIntensity("0"), 150.0f);
    game.tick();
    EXPECT_FLOAT_EQ(lights.getIntensity("0"), 149.5f);
    EXPECT_NE(cameraSprites.getAngle("0c"), 0.0f) << "the head follows the player";
    for (int i = 0; i < 60 && game.player->health == 5; ++i)
        game.tick();
    EXPECT_EQ(game.player->health, 4);

    ASSERT_TRUE(shootCameraDown(game));
    game.tick();
    EXPECT_TRUE(game.gate->open);
    EXPECT_TRUE(cards.getCard("0")->open) << "no delay: open until CLOSE";

    // R: the camera up with all its points, the lever off, the dialog armed, the lights as at the
    // start, the NPC from its first frame.
    game.pressAndTick(ALLEGRO_KEY_R);
    ASSERT_EQ(game.editorTab, RunTab);
    EXPECT_EQ(game.enemies->records[0].hitPoints, 5);
    EXPECT_FALSE(game.levers->records[0].on);
    EXPECT_EQ(game.levers->sprites->get("0")->restFrame, 0);
    EXPECT_FALSE(game.dialogs->records[0].triggered);
    EXPECT_FALSE(cards.getCard("0")->open);
    EXPECT_FLOAT_EQ(lights.getIntensity("0"), 150.0f);
    EXPECT_FLOAT_EQ(lights.getIntensity("1"), 0.0f);
    EXPECT_EQ(game.npcs->sprites->get("0")->frame, 0);
    EXPECT_EQ(game.player->health, 5);
    game.tick();
    EXPECT_FALSE(game.gate->open);
    EXPECT_TRUE(cards.getCard("0")->open) << "opens again in the new run";

    // Leaving: the cards and the NPC's figure go, the lights and the camera's head are back as
    // edited; the lever shows its off frame but keeps its flag.
    game.press(ALLEGRO_KEY_E);
    game.tick();
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game.editorTab, ImportExportTab);
    EXPECT_EQ(cards.cards.size(), 0u);
    EXPECT_EQ(game.npcs->sprites->sprites.size(), 0u);
    EXPECT_FLOAT_EQ(lights.getIntensity("0"), 150.0f);
    EXPECT_FLOAT_EQ(lights.getIntensity("1"), 100.0f);
    EXPECT_FLOAT_EQ(cameraSprites.getAngle("0c"), 0.0f);
    EXPECT_FALSE(cameraSprites.get("0c")->flipY);
    EXPECT_EQ(game.enemies->records[0].hitPoints, 5);
    EXPECT_TRUE(game.levers->records[0].on);
    game.ticks(30);
    EXPECT_EQ(game.levers->sprites->get("0")->frame, 0);
    EXPECT_FALSE(game.gate->open);
    game.frame();

    // A second run, won: lever, camera, then the gate; test play ends on the tab it began from.
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game.editorTab, RunTab);
    EXPECT_FALSE(game.levers->records[0].on);
    game.press(ALLEGRO_KEY_E);
    game.tick();
    ASSERT_TRUE(shootCameraDown(game));
    game.hold(ALLEGRO_KEY_D, true);
    bool gateOpen = false;
    int health = 0;
    for (int i = 0; i < 600 && game.editorTab == RunTab; ++i) {
        gateOpen = game.gate->open;
        health = game.player->health;
        game.tick();
    }
    game.hold(ALLEGRO_KEY_D, false);
    EXPECT_EQ(game.editorTab, ImportExportTab);
    EXPECT_TRUE(gateOpen);
    EXPECT_GT(health, 1) << "won, not lost";
    EXPECT_EQ(cards.cards.size(), 0u);
    EXPECT_EQ(playerCentre(game), QM::Vec2(300.0f, 800.0f));
}

} // namespace
