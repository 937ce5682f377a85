// A level in play: its start and stop, the frame with the gate rule, win and lose, and its draw.

#include "game/Game.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/DialogSystem.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "QMALengine/LightSystem.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/Song.h"
#include "QMALengine/SoundManager.h"
#include "QMALengine/Utilities.h"
#include "actors/Dialogs.h"
#include "actors/Lights.h"
#include "game/LevelPacks.h"
#include "game/ShellStyle.h"
#include "level/Gate.h"
#include "level/ImportExport.h"
#include "level/LevelModule.h"
#include "level/NoticeLook.h"
#include "level/Player.h"
#include "level/RunRules.h"

namespace {

// Shots fly over everything drawn up to this draw order (the NPCs) and under the rest.
constexpr int shotsDrawOrder = 60;

} // namespace

void Game::startLevel(std::string path)
{
    importExport->clearMap();
    importExport->load(path);
    for (const auto& module : modules)
        module->createBodies();
    // What the file held past the limits, and the bodies the physics world could not take.
    showLeftOut("left_out");
    // The camera stays inside the player's camera area for the whole run.
    camera->bounds = player->cameraArea;
    camera->boundsOn = true;
    for (const auto& module : modules)
        module->startRun();
    // Every level is played lit.
    services.lights->lightsOn = true;
    levelWon = false;
    levelLost = false;
    nextLevelUnlocked = false;
}

void Game::stopLevel()
{
    camera->boundsOn = false;
    for (const auto& module : modules)
        module->stopRun();
    physics->clearSquares();
    physics->clearCircles();
    physics->clearProjectiles();
    importExport->clearMap();
    gui->setTextLabelVisible("left_out", false);
}

void Game::showLeftOut(const std::string& labelKey)
{
    const std::string line = importExport->gatherLeftOut().line();
    gui->setTextLabelText(labelKey, line);
    gui->setTextLabelVisible(labelKey, !line.empty());
}

void Game::createIngameWindows()
{
    gui->setNextButtonsFont("font", 16, shell::white);
    bitmaps->loadAt("Resources/Images/Ingame/win-window.png", QM::Rect(510.0f, 165.0f, 900.0f, 750.0f), "win-window");
    bitmaps->loadAt("Resources/Images/Ingame/lose-window.png", QM::Rect(510.0f, 165.0f, 900.0f, 750.0f),
                    "lose-window");
    auto enter = [this](std::string k) { onButtonHoverEnter(k); };
    auto leave = [this](std::string k) { onButtonHoverLeave(k); };
    gui->createButton(bitmaps->get("menu_button"), QM::Rect(960.0f, 540.0f, 600.0f, 100.0f), "restart", true)
        .setOnClick([this](std::string k) { onRestartClick(k); })
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave);
    gui->createButton(bitmaps->get("menu_button"), QM::Rect(960.0f, 690.0f, 600.0f, 100.0f), "tomenu", true)
        .setOnClick([this](std::string k) { onMenuClick(k); })
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave);
    gui->setVisible("restart", false);
    gui->setVisible("tomenu", false);
    gui->setButtonText("restart", "Restart level", 1);
    gui->setButtonText("tomenu", "Menu", 1);
    // The window's picture says only "Gate reached."; this line goes under it when it is true, in
    // the picture's font, size (30 px) and colour, 222 px below the window's top.
    gui->createTextLabel(QM::Rect(960.0f, 387.0f, 800.0f, 50.0f), "font", 10,
                         QM::Color(161.0f / 255.0f, 228.0f / 255.0f, 178.0f / 255.0f, 1.0f),
                         "The next level is unlocked.", "win_unlocked", QM::Margins{});
    // What a level file held that play cannot build is named for the whole run, between the health
    // and the restart line at the top, on up to two lines.
    gui->createTextLabel(QM::Rect(945.0f, 40.0f, 1300.0f, 70.0f), "font", 6, QM::Color(1.0f, 0.6f, 0.2f, 1.0f), "",
                         "left_out", QM::Margins{});
    gui->setTextLabelVisible("left_out", false);
    // Test play's notice of the same, at the top of the editor's view below the health.
    gui->createTextLabel(QM::Rect(760.0f, 205.0f, 1480.0f, 70.0f), "font", 6, QM::Color(1.0f, 0.6f, 0.2f, 1.0f), "",
                         "test_left_out", QM::Margins{});
    gui->setTextLabelVisible("test_left_out", false);
    for (const char* key : {"left_out", "test_left_out"})
        gui->setTextLabelBacking(key, NoticeLook::backing);
}

void Game::tickLevelObjects(bool canAct, bool ended)
{
    // A press on an open card or a visible button is theirs (they act on it after this tick's
    // level work), so it fires no shot.
    const bool pressOnGui = gui->coversMouse() || dialogs->dialogSystem->coversMouse();
    player->update(physics, canAct, !pressOnGui);
    RunTick tick;
    tick.playerRect = player->getRect();
    tick.playerAlive = player->health > 0;
    tick.canAct = canAct;
    tick.usePressed = input->keyPressed[ALLEGRO_KEY_E];
    tick.ended = ended;
    for (LevelModule* module : tickList)
        module->runTick(tick);
    gate->open = gateShouldOpen();
    gate->applyOpenState();
}

bool Game::playerInOpenGate() const
{
    return gate->open && run::rectsTouch(player->getRect(), gate->getRect());
}

void Game::playEndSound(const std::string& sound)
{
    sounds->playSound(sound);
    al_stop_sample_instance(sounds->getSong("steps")->instance);
}

bool Game::gateShouldOpen() const
{
    for (const auto& module : modules)
        if (!module->allowsGateOpen())
            return false;
    return true;
}

void Game::hideIngameButtons()
{
    gui->setVisible("restart", false);
    gui->setVisible("tomenu", false);
}

void Game::winActions()
{
    // The end window reads clean: no card over it.
    dialogs->closeCards();
    gui->setVisible("restart", true);
    gui->setAlpha("restart", 0.5f);
    gui->setVisible("tomenu", true);
    gui->setAlpha("tomenu", 0.5f);
    nextLevelUnlocked = false;
    if (levelIndex != -1 && levelIndex < 4 && shownPack()) {
        LevelPack& pack = levelPacks[static_cast<std::size_t>(packIndex)];
        const std::size_t next = static_cast<std::size_t>(levelIndex + 1);
        LevelPacks::unlock(*textFiles, pack, next);
        // Unlocked by this win or by an earlier one: either way it can be played now. A pack
        // without that level has nothing to unlock.
        nextLevelUnlocked = next < pack.levels.size() && pack.levels[next].unlocked;
    }
    gui->setTextLabelVisible("win_unlocked", nextLevelUnlocked);
    tintLevelButtons();
    playEndSound("win");
}

void Game::loseActions()
{
    dialogs->closeCards();
    gui->setVisible("restart", true);
    gui->setAlpha("restart", shell::restAlpha);
    gui->setVisible("tomenu", true);
    gui->setAlpha("tomenu", shell::restAlpha);
    playEndSound("lose");
}

void Game::updateIngame()
{
    physics->step(input->targetRate);
    // After a win or a loss the body is still simulated but no longer steered.
    tickLevelObjects(!levelWon && !levelLost, levelWon || levelLost);

    if (playerInOpenGate() && !levelWon) {
        winActions();
        levelWon = true;
    }
    if (player->health < 1 && !levelLost) {
        loseActions();
        levelLost = true;
    }
    if (input->keyPressed[ALLEGRO_KEY_R]) {
        if (levelWon || levelLost)
            hideIngameButtons();
        stopLevel();
        startLevel(levelPath);
        screen = Ingame;
    }
}

void Game::onRestartClick(const std::string&)
{
    hideIngameButtons();
    stopLevel();
    startLevel(levelPath);
    screen = Ingame;
}

void Game::onMenuClick(const std::string&)
{
    hideIngameButtons();
    stopLevel();
    screen = MainMenu;
}

void Game::drawShots()
{
    for (const QM::PhysicsWorld::ShotView& shot : physics->getShotViews()) {
        const QM::Color tint = shot.kind == QM::PhysicsWorld::kindPlayerShot ? QM::Color(1.0f, 1.0f, 1.0f, 1.0f)
                                                                             : QM::Color(1.0f, 0.0f, 0.0f, 1.0f);
        bitmaps->drawRotated("player_shot", QM::Rect(shot.position.x, shot.position.y, 60.0f, 15.0f),
                             QM::Vec2(0.8f, 0.5f), tint, shot.angle);
    }
}

void Game::drawIngame()
{
    // The world, lit: each module in draw order, the shots over the NPCs and under the cameras.
    // Without a light on, Allegro's own shader gives the same pixels for far less work.
    const bool lit = lights->lit();
    if (lit) {
        lights->useShader();
        // The camera of this frame and the lights as they are now.
        lights->lightSystem->uploadUniforms();
    }
    bool shotsDrawn = false;
    for (const LevelModule* module : drawList) {
        if (!shotsDrawn && module->drawOrder() > shotsDrawOrder) {
            drawShots();
            shotsDrawn = true;
        }
        module->drawRun();
    }
    if (!shotsDrawn)
        drawShots();

    // The effects (a crumbling box, a camera's shot) lie over the world, under the texts.
    animations->draw();

    // Health, texts, cards and windows are drawn unlit: the notice of what was left out lies over
    // everything of the level, under the cards and the end window.
    al_use_shader(nullptr);
    for (int i = 0; i < player->health; ++i)
        bitmaps->drawScreen("player_health", QM::Rect(2.5f + 55.0f * i, 5.0f, 40.0f, 40.0f));
    bitmaps->drawScreen("restart_level_text", QM::Rect(1610.0f, 10.0f, 300.0f, 38.0f));
    gui->drawTextLabel("left_out");
    for (const std::string& key : dialogs->dialogSystem->cards.keys())
        dialogs->dialogSystem->draw(key);
    if (levelWon) {
        bitmaps->drawScreenAtDest("win-window", shell::white);
        gui->drawTextLabel("win_unlocked");
    } else if (levelLost) {
        bitmaps->drawScreenAtDest("lose-window", shell::white);
    }
    gui->sprites.draw("restart");
    gui->sprites.draw("tomenu");
}
