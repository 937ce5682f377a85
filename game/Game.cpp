#include "game/Game.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <box2d/box2d.h>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/BatchManager.h"
#include "QMALengine/Bitmap.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmap.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "QMALengine/Log.h"
#include "QMALengine/LightSystem.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/SoundManager.h"
#include "QMALengine/TextFileManager.h"
#include "QMALengine/TextInput.h"
#include "QMALengine/TextLabel.h"
#include "QMALengine/Button.h"
#include "QMALengine/DialogSystem.h"
#include "QMALengine/Song.h"
#include "QMALengine/Projectile.h"
#include "QMALengine/Circle.h"
#include "QMALengine/Utilities.h"
#include "actors/Dialogs.h"
#include "actors/Enemies.h"
#include "actors/Levers.h"
#include "actors/Lights.h"
#include "actors/NPCs.h"
#include "game/LevelPacks.h"
#include "level/Gate.h"
#include "level/ImportExport.h"
#include "level/Player.h"
#include "level/Surfaces.h"
#include "props/Backgrounds.h"
#include "props/Boxes.h"
#include "props/Circles.h"

namespace {

const QM::Color white(1.0f, 1.0f, 1.0f, 1.0f);
const QM::Color unlockedTint(0.0f, 1.0f, 0.0f);
const QM::Color lockedTint(1.0f, 0.0f, 0.0f);
// Shell buttons rest at this alpha and fade to 1 while hovered.
constexpr float restAlpha = 0.7f;
constexpr int levelButtons = 5;
const char* const mapsFolder = "Editor/Levels/";

} // namespace

Game::~Game() { delete[] cameraFocus; }

// ---------------------------------------------------------------------------------------------
// Start-up and shut-down

void Game::init()
{
    bitmaps = new QM::BitmapManager(renderContext);
    batches = new QM::BatchManager(renderContext);
    animations = new QM::AnimationManager(renderContext);
    fonts = new QM::FontManager(renderContext);
    sounds = new QM::SoundManager();
    // Up to 30 samples play at once on the default mixer. Without a sound device the game plays
    // silently.
    if (!al_reserve_samples(30))
        QM::logError("No sound device: the game plays without sound.");
    gui = new QM::GUISystem(input, renderContext, fonts);
    textFiles = new QM::TextFileManager();
    physics = new QM::PhysicsWorld(QM::Vec2(0.0f, 10.0f), renderContext);
    // 1000 screens wide and high around the origin, world px: bodies that leave it are culled.
    *physics->worldArea = QM::Rect(-960000.0f, -540000.0f, 1920000.0f, 1080000.0f);
    menuSprites = new QM::ExtBitmapManager(renderContext);

    player = new Player(renderContext, input, camera, fonts, bitmaps, animations, sounds);
    gate = new Gate(renderContext, input, camera, fonts, bitmaps);
    enemies = new Enemies(renderContext, input, camera, fonts, bitmaps, animations, sounds);
    levers = new Levers(renderContext, input, camera, fonts, bitmaps);
    dialogs = new Dialogs(renderContext, input, camera, fonts, bitmaps);
    npcs = new NPCs(renderContext, input, camera, fonts, bitmaps);
    backgrounds = new Backgrounds(renderContext, input, camera, fonts, bitmaps);
    surfaces = new Surfaces(renderContext, input, camera, fonts, bitmaps, physics);
    boxes = new Boxes(renderContext, input, camera, fonts, bitmaps, animations, sounds);
    circles = new Circles(renderContext, input, camera, fonts, bitmaps, animations, sounds);
    lights = new Lights(display, renderContext, input, camera, fonts, bitmaps);
    importExport = new ImportExport(display, renderContext, input, camera, fonts, bitmaps, physics, player, gate,
                                    enemies, dialogs, levers, npcs, backgrounds, surfaces, boxes, circles, lights);
}

void Game::load()
{
    // The start-up line, before anything is loaded: program, date and time, no prefix.
    std::cout << QM::appName() << " " << QM::dateString() << " " << QM::timeString() << "\n" << std::flush;
    al_set_system_mouse_cursor(display->display, ALLEGRO_SYSTEM_MOUSE_CURSOR_BUSY);

    // The splash stays until the run loop draws its first frame.
    bitmaps->load("Resources/Images/QMALengine-screen.png", "QMAL");
    bitmaps->drawScreen("QMAL", QM::Rect(0.0f, 0.0f, static_cast<float>(display->windowWidth),
                                         static_cast<float>(display->windowHeight)));
    al_flip_display();
    display->framesFlipped++;

    fonts->load("Resources/Fonts/QM-ClearSans.ttf", "font");
    const char* const shared[][2] = {
        {"Resources/Images/Editor/editor_bg_t.png", "editor_bg_t"},
        {"Resources/Images/Editor/editor_bg_r.png", "editor_bg_r"},
        {"Resources/Images/Editor/button.png", "button"},
        {"Resources/Images/Editor/button_g.png", "button_g"},
        {"Resources/Images/Icons/button_slide.png", "button_slide"},
        {"Resources/Images/Icons/set_precreated_path.png", "set_precreated_path"},
        {"Resources/Images/Icons/arrow_right.png", "arrow_right"},
    };
    for (const auto& entry : shared)
        bitmaps->load(entry[0], entry[1]);
    animations->load("Resources/Images/Ingame/Animations/block_anim.png", 8, 8, "block");
    animations->load("Resources/Images/Ingame/Animations/shot_anim.png", 8, 4, "shot");
    bitmaps->load("Resources/Images/Ingame/restart_level.png", "restart_level_text");
    sounds->loadSound("Resources/Sounds/gun.ogg", "shot_player");
    sounds->loadSound("Resources/Sounds/camera.ogg", "shot_enemy");
    sounds->loadSound("Resources/Sounds/camera_destroy.ogg", "destroy_enemy");
    sounds->loadSound("Resources/Sounds/camera_destroy.ogg", "destroy_block");
    sounds->loadSound("Resources/Sounds/shot_destroy.ogg", "destroy_shot");
    sounds->loadSound("Resources/Sounds/hit.ogg", "hit");
    sounds->loadSong("Resources/Sounds/steps.ogg", "steps");
    sounds->loadSound("Resources/Sounds/win.ogg", "win");
    sounds->loadSound("Resources/Sounds/lose.ogg", "lose");
    bitmaps->load("Resources/Images/Menu/menu_bg.png", "menu_bg");
    bitmaps->load("Resources/Images/Menu/menu_button.png", "menu_button");

    // The player's figure and the gate's picture; an empty map is where every run begins.
    player->loadAssets();
    gate->loadAssets();
    importExport->clearMap();

    createMainMenu();
    createLevelsMenu();
    createTutorial();
    createIngameWindows();
    al_set_system_mouse_cursor(display->display, ALLEGRO_SYSTEM_MOUSE_CURSOR_DEFAULT);
}

void Game::unload()
{
    delete menuSprites;
    menuSprites = nullptr;
    // Each module releases the stores it owns; the lights module also its shader.
    delete player;
    delete gate;
    delete enemies;
    delete levers;
    delete dialogs;
    delete npcs;
    delete backgrounds;
    delete surfaces;
    delete boxes;
    delete circles;
    lights->lightSystem->clear();
    al_use_shader(nullptr);
    al_destroy_shader(lights->lightSystem->shader);
    lights->lightSystem->shader = nullptr;
    delete lights;
    delete importExport;
    player = nullptr;
    gate = nullptr;
    enemies = nullptr;
    levers = nullptr;
    dialogs = nullptr;
    npcs = nullptr;
    backgrounds = nullptr;
    surfaces = nullptr;
    boxes = nullptr;
    circles = nullptr;
    lights = nullptr;
    importExport = nullptr;
    delete gui;
    gui = nullptr;
    delete bitmaps;
    delete batches;
    delete animations;
    delete sounds;
    delete fonts;
    bitmaps = nullptr;
    batches = nullptr;
    animations = nullptr;
    sounds = nullptr;
    fonts = nullptr;
    physics->clearSquares();
    physics->clearCircles();
    physics->clearCapsules();
    physics->clearSurfaces();
    delete physics;
    physics = nullptr;
    delete textFiles;
    textFiles = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Screen machine

void Game::resetMenuView()
{
    camera->x = 0.0f;
    camera->y = 0.0f;
    camera->viewWidth = 1920.0f;
    camera->viewHeight = 1080.0f;
    camera->apply();
}

void Game::update()
{
    const int s = screen;
    const bool escape = input->keyPressed[ALLEGRO_KEY_ESCAPE];
    switch (s) {
    case MainMenu:
        resetMenuView();
        menuSprites->update();
        break;
    case Levels:
        resetMenuView();
        menuSprites->update();
        if (escape)
            screen = MainMenu;
        break;
    case Tutorial:
        resetMenuView();
        if (escape)
            screen = MainMenu;
        break;
    case Editor:
        // The editor frame comes with the editor; leaving offers to save what was built.
        if (escape) {
            if (editorTab == 11) {
                editorTab = previousTab;
            } else {
                screen = MainMenu;
                // A save that failed keeps the map and the editor: nothing built is lost.
                if (importExport->askToSaveMap())
                    importExport->clearMap();
                else
                    screen = Editor;
            }
        }
        break;
    case Ingame:
        updateIngame();
        if (escape) {
            hideIngameButtons();
            stopLevel();
            screen = MainMenu;
        }
        break;
    default:
        // No screen: no work and no entry actions, but everything below still runs.
        break;
    }

    const bool known = s >= MainMenu && s <= Ingame;
    if (known && previousScreen != screen) {
        switch (s) {
        case MainMenu:
            showMainMenu();
            hideLevelsMenu();
            hideTutorial();
            break;
        case Levels:
            hideMainMenu();
            showLevelsMenu();
            hideTutorial();
            break;
        case Tutorial:
            hideMainMenu();
            hideLevelsMenu();
            showTutorial();
            break;
        case Editor:
            hideMainMenu();
            hideLevelsMenu();
            hideTutorial();
            editorTab = 12;
            toolbarRowB = 0;
            if (!cameraFocus)
                cameraFocus = new float[2];
            cameraFocus[0] = 960.0f;
            cameraFocus[1] = 540.0f;
            break;
        case Ingame:
            hideMainMenu();
            hideLevelsMenu();
            hideTutorial();
            break;
        default:
            break;
        }
    }
    if (known)
        previousScreen = s;

    updateModuleStores();
    animations->update();
    gui->update();
}

void Game::updateModuleStores()
{
    player->sprites->update();
    player->gui->update();
    gate->sprites->update();
    gate->gui->update();
    enemies->gui->update();
    enemies->sprites->update();
    levers->sprites->update();
    levers->gui->update();
    dialogs->dialogSystem->update();
    dialogs->gui->update();
    npcs->sprites->update();
    npcs->gui->update();
    backgrounds->sprites->update();
    backgrounds->gui->update();
    surfaces->gui->update();
    boxes->sprites->update();
    boxes->gui->update();
    circles->sprites->update();
    circles->gui->update();
    lights->gui->update();
    lights->lightSystem->uploadUniforms();
}

void Game::draw()
{
    switch (screen) {
    case MainMenu:
        drawMainMenu();
        break;
    case Levels:
        drawLevelsMenu();
        break;
    case Tutorial:
        drawTutorial();
        break;
    case Ingame:
        drawIngame();
        break;
    default:
        // The editor draws itself once it is built; until then its frame stays black.
        break;
    }
}

void Game::drawOverView(const std::string& bitmapKey)
{
    bitmaps->draw(bitmapKey, QM::Rect(camera->x, camera->y, camera->viewWidth, camera->viewHeight));
}

void Game::onButtonHoverEnter(const std::string& key) { gui->fadeTo(key, 1.0f); }

void Game::onButtonHoverLeave(const std::string& key) { gui->fadeTo(key, restAlpha); }

// ---------------------------------------------------------------------------------------------
// Main menu

void Game::createMainMenu()
{
    gui->setNextButtonsFont("font", 16, white);
    const char* const captions[] = {"Levels", "Create level", "Tutorial", "Exit"};
    for (int i = 0; i < 4; ++i) {
        const std::string key = "main_button_" + std::to_string(i);
        gui->createButton(bitmaps->get("menu_button"), QM::Rect(672.0f, 500.0f + 130.0f * i, 800.0f, 100.0f), key,
                          true)
            .setOnHoverEnter([this](std::string k) { onButtonHoverEnter(k); })
            .setOnHoverLeave([this](std::string k) { onButtonHoverLeave(k); });
        gui->setAlpha(key, restAlpha);
    }
    for (int i = 0; i < 4; ++i)
        gui->setButtonText("main_button_" + std::to_string(i), captions[i], 1);
    gui->getButton("main_button_0")->callbacks.setOnClick([this](std::string k) { onLevelsClick(k); });
    gui->getButton("main_button_1")->callbacks.setOnClick([this](std::string k) { onCreateLevelClick(k); });
    gui->getButton("main_button_2")->callbacks.setOnClick([this](std::string k) { onTutorialClick(k); });
    gui->getButton("main_button_3")->callbacks.setOnClick([this](std::string k) { onExitClick(k); });

    bitmaps->load("Resources/Images/Menu/vemo.png", "vemo");
    menuSprites->createScreenSpace(bitmaps->cloneByKey("vemo"), QM::Rect(1030.0f, 40.0f, 330.0f, 330.0f), "vemo");
    bitmaps->destroy("vemo");
    // The logo breathes: down to 0 and back by 0.002 per update, for ever.
    menuSprites->fadeTo("vemo", 0.0f, 0.002f, true, false, -1);
}

void Game::drawMainMenu()
{
    drawOverView("menu_bg");
    for (int i = 0; i < 4; ++i)
        gui->sprites.draw("main_button_" + std::to_string(i));
    for (const std::string& key : menuSprites->sprites.keys())
        menuSprites->draw(key);
}

void Game::showMainMenu()
{
    for (int i = 0; i < 4; ++i)
        gui->setVisible("main_button_" + std::to_string(i), true);
}

void Game::hideMainMenu()
{
    for (int i = 0; i < 4; ++i)
        gui->setVisible("main_button_" + std::to_string(i), false);
}

void Game::onLevelsClick(const std::string&) { screen = Levels; }

void Game::onCreateLevelClick(const std::string&)
{
    importExport->clearMap();
    screen = Editor;
}

void Game::onTutorialClick(const std::string&) { screen = Tutorial; }

void Game::onExitClick(const std::string&) { quit = 1; }

// ---------------------------------------------------------------------------------------------
// Tutorial

void Game::createTutorial()
{
    tutorialPage = 0;
    const char* const pages[][2] = {
        {"Resources/Images/Tutorial/tutorial_game.png", "tutorial_game"},
        {"Resources/Images/Tutorial/tutorial_editor_main.png", "tutorial_editor_main"},
        {"Resources/Images/Tutorial/tutorial_editor_1.png", "tutorial_editor_1"},
        {"Resources/Images/Tutorial/tutorial_editor_2.png", "tutorial_editor_2"},
        {"Resources/Images/Tutorial/tutorial_editor_3.png", "tutorial_editor_3"},
    };
    for (const auto& page : pages) {
        bitmaps->load(page[0], page[1]);
        tutorialPages.push_back(page[1]);
    }
    auto enter = [this](std::string k) { onButtonHoverEnter(k); };
    auto leave = [this](std::string k) { onButtonHoverLeave(k); };

    gui->createButton(bitmaps->get("arrow_right"), QM::Rect(40.0f, 40.0f, 75.0f, 75.0f), "tutorial_button_back", true)
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave)
        .setOnClick([this](std::string k) { onMenuBackClick(k); });
    gui->fadeTo("tutorial_button_back", restAlpha);
    gui->sprites.setFlip("tutorial_button_back", true, false);

    gui->createButton(bitmaps->get("menu_button"), QM::Rect(1700.0f, 115.0f, 250.0f, 75.0f), "tutorial_button_next",
                      true)
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave)
        .setOnClick([this](std::string k) { onNextPageClick(k); });
    gui->createButton(bitmaps->get("menu_button"), QM::Rect(1450.0f, 115.0f, 250.0f, 75.0f), "tutorial_button_prev",
                      true)
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave)
        .setOnClick([this](std::string k) { onPreviousPageClick(k); });
    gui->fadeTo("tutorial_button_next", restAlpha);
    gui->fadeTo("tutorial_button_prev", restAlpha);
    gui->setButtonTextStyle("tutorial_button_next", "font", 10, white);
    gui->setButtonTextStyle("tutorial_button_prev", "font", 10, white);
    gui->setButtonText("tutorial_button_next", "NEXT PAGE", 1);
    gui->setButtonText("tutorial_button_prev", "PREVIOUS PAGE", 1);
    // Not shown on the main menu, so they take no clicks there until the tutorial is entered.
    hideTutorial();
}

void Game::drawTutorial()
{
    drawOverView(tutorialPages[static_cast<std::size_t>(tutorialPage)]);
    gui->sprites.draw("tutorial_button_back");
    gui->sprites.draw("tutorial_button_next");
    gui->sprites.draw("tutorial_button_prev");
}

void Game::showTutorial()
{
    for (const char* key : {"tutorial_button_back", "tutorial_button_next", "tutorial_button_prev"})
        gui->setVisible(key, true);
}

void Game::hideTutorial()
{
    for (const char* key : {"tutorial_button_back", "tutorial_button_next", "tutorial_button_prev"})
        gui->setVisible(key, false);
}

void Game::onMenuBackClick(const std::string&) { screen = MainMenu; }

void Game::onNextPageClick(const std::string&)
{
    tutorialPage++;
    if (tutorialPage >= static_cast<int>(tutorialPages.size()))
        tutorialPage = 0;
}

void Game::onPreviousPageClick(const std::string&)
{
    tutorialPage--;
    if (tutorialPage < 0)
        tutorialPage = static_cast<int>(tutorialPages.size()) - 1;
}

// ---------------------------------------------------------------------------------------------
// Level select

void Game::loadLevelPacks() { levelPacks = LevelPacks::read(*textFiles, "Resources/LevelPacks/packs_info.txt"); }

void Game::createLevelsMenu()
{
    gui->setNextButtonsFont("font", 16, white);
    loadLevelPacks();
    packIndex = 0;
    auto enter = [this](std::string k) { onButtonHoverEnter(k); };
    auto leave = [this](std::string k) { onButtonHoverLeave(k); };

    gui->createButton(bitmaps->get("arrow_right"), QM::Rect(40.0f, 40.0f, 75.0f, 75.0f), "levels_button_back", true)
        .setOnClick([this](std::string k) { onMenuBackClick(k); })
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave);
    gui->setAlpha("levels_button_back", restAlpha);
    gui->sprites.setFlip("levels_button_back", true, false);

    gui->createTextLabel(QM::Rect(480.0f, 400.0f, 600.0f, 100.0f), "font", 16, white, "", "levels_pack_name",
                         QM::Margins());

    for (int i = 0; i < levelButtons; ++i) {
        const std::string key = "levels_button_" + std::to_string(i);
        gui->createButton(bitmaps->get("menu_button"), QM::Rect(480.0f, 500.0f + 100.0f * i, 600.0f, 100.0f), key,
                          true)
            .setOnClick([this](std::string k) { onLevelButtonClick(k); })
            .setOnHoverEnter(enter)
            .setOnHoverLeave(leave);
        gui->setAlpha(key, restAlpha);
        gui->setVisible(key, false);
    }
    writeLevelButtons();

    gui->createButton(bitmaps->get("arrow_right"), QM::Rect(120.0f, 700.0f, 100.0f, 100.0f), "levels_button_left",
                      true)
        .setOnClick([this](std::string k) { onPackLeftClick(k); })
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave);
    gui->sprites.setFlip("levels_button_left", true, false);
    gui->createButton(bitmaps->get("arrow_right"), QM::Rect(840.0f, 700.0f, 100.0f, 100.0f), "levels_button_right",
                      true)
        .setOnClick([this](std::string k) { onPackRightClick(k); })
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave);
    gui->setAlpha("levels_button_left", restAlpha);
    gui->setAlpha("levels_button_right", restAlpha);

    gui->createTextLabel(QM::Rect(1152.0f, 600.0f, 400.0f, 75.0f), "font", 10, white, mapsFolder,
                         "levels_load_path_info", QM::Margins());
    gui->createButton(bitmaps->get("button"), QM::Rect(1002.0f, 675.0f, 100.0f, 75.0f), "levels_set_load_path", true)
        .setOnClick([this](std::string k) { onSetLoadPathClick(k); })
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave);
    gui->createTextInput(QM::Rect(1202.0f, 675.0f, 300.0f, 75.0f), 1, 30, "font", 8, white, bitmaps->get("button"),
                         "levels_load_path", false, "", true, QM::Margins())
        .setOnClick([this](std::string k) { onLoadPathClick(k); })
        .setOnHoverLeave([this](std::string k) { onLoadPathLeave(k); });
    gui->createTextLabel(QM::Rect(1152.0f, 750.0f, 400.0f, 75.0f), "font", 10, white, "", "levels_is_load_path",
                         QM::Margins());
    gui->createButton(bitmaps->get("button"), QM::Rect(1152.0f, 825.0f, 400.0f, 75.0f), "levels_load", true)
        .setOnClick([this](std::string k) { onLoadClick(k); })
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave);
    gui->setButtonTextStyle("levels_load", "font", 9, white);
    gui->setButtonText("levels_set_load_path", "SET", 1);
    gui->setButtonText("levels_load", "LOAD", 1);
    gui->setTextInputAlpha("levels_load_path", restAlpha);
    gui->setAlpha("levels_load", restAlpha);
    gui->setAlpha("levels_set_load_path", restAlpha);
    // Not shown on the main menu, so they take no clicks there until the level select is entered.
    hideLevelsMenu();
}

const LevelPack* Game::shownPack() const
{
    if (packIndex < 0 || packIndex >= static_cast<int>(levelPacks.size()))
        return nullptr;
    return &levelPacks[static_cast<std::size_t>(packIndex)];
}

void Game::tintLevelButtons()
{
    const LevelPack* pack = shownPack();
    for (int i = 0; i < levelButtons; ++i) {
        const bool present = pack && i < static_cast<int>(pack->levels.size());
        const bool unlocked = present && pack->levels[static_cast<std::size_t>(i)].unlocked;
        gui->setColor("levels_button_" + std::to_string(i), unlocked ? unlockedTint : lockedTint);
    }
}

void Game::writeLevelButtons()
{
    const LevelPack* pack = shownPack();
    for (int i = 0; i < levelButtons; ++i) {
        const bool present = pack && i < static_cast<int>(pack->levels.size());
        gui->setButtonText("levels_button_" + std::to_string(i),
                           present ? pack->levels[static_cast<std::size_t>(i)].name : "", 1);
    }
    tintLevelButtons();
}

void Game::refreshPackView()
{
    writeLevelButtons();
    const LevelPack* pack = shownPack();
    gui->setTextLabelText("levels_pack_name", pack ? pack->name : "");
}

void Game::showLevelsMenu()
{
    const LevelPack* pack = shownPack();
    // A pack of fewer than five levels shows only the buttons it has.
    for (int i = 0; i < levelButtons; ++i)
        gui->setVisible("levels_button_" + std::to_string(i), pack && i < static_cast<int>(pack->levels.size()));
    gui->setTextLabelVisible("levels_pack_name", true);
    gui->setTextLabelText("levels_pack_name", pack ? pack->name : "");
    for (const char* key : {"levels_button_left", "levels_button_right", "levels_set_load_path", "levels_load",
                            "levels_button_back"})
        gui->setVisible(key, true);
    gui->setTextLabelVisible("levels_load_path_info", true);
    gui->setTextLabelVisible("levels_is_load_path", true);
    gui->setTextInputVisible("levels_load_path", true);
    gui->getTextInput("levels_load_path")->focused = false;
}

void Game::hideLevelsMenu()
{
    for (int i = 0; i < levelButtons; ++i)
        gui->setVisible("levels_button_" + std::to_string(i), false);
    gui->setTextLabelVisible("levels_pack_name", false);
    for (const char* key : {"levels_button_left", "levels_button_right", "levels_set_load_path", "levels_load",
                            "levels_button_back"})
        gui->setVisible(key, false);
    gui->setTextLabelVisible("levels_load_path_info", false);
    gui->setTextLabelVisible("levels_is_load_path", false);
    gui->setTextInputVisible("levels_load_path", false);
    gui->getTextInput("levels_load_path")->focused = false;
}

void Game::drawLevelsMenu()
{
    drawOverView("menu_bg");
    for (int i = 0; i < levelButtons; ++i)
        gui->sprites.draw("levels_button_" + std::to_string(i));
    gui->drawTextLabel("levels_pack_name");
    gui->sprites.draw("levels_button_left");
    gui->sprites.draw("levels_button_right");
    gui->drawTextLabel("levels_load_path_info");
    gui->sprites.draw("levels_set_load_path");
    gui->drawTextInput("levels_load_path");
    gui->drawTextLabel("levels_is_load_path");
    gui->sprites.draw("levels_load");
    gui->sprites.draw("levels_button_back");
    for (const std::string& key : menuSprites->sprites.keys())
        menuSprites->draw(key);
}

void Game::onLevelButtonClick(const std::string& key)
{
    const int i = key.back() - '0';
    const LevelPack* pack = shownPack();
    if (!pack || i < 0 || i >= static_cast<int>(pack->levels.size()) ||
        !pack->levels[static_cast<std::size_t>(i)].unlocked)
        return;
    levelPath = pack->levels[static_cast<std::size_t>(i)].path;
    levelIndex = i;
    startLevel(levelPath);
    screen = Ingame;
}

void Game::onPackLeftClick(const std::string&)
{
    if (packIndex > 0)
        packIndex--;
    refreshPackView();
}

void Game::onPackRightClick(const std::string&)
{
    if (packIndex < static_cast<int>(levelPacks.size()) - 1)
        packIndex++;
    refreshPackView();
}

void Game::onSetLoadPathClick(const std::string&)
{
    QM::TextInput* field = gui->getTextInput("levels_load_path");
    if (field->focused) {
        field->focused = false;
        gui->setTextInputAlpha("levels_load_path", restAlpha);
        checkLoadPath();
    } else {
        field->focused = true;
        gui->setTextInputAlpha("levels_load_path", 1.0f);
    }
}

void Game::onLoadPathClick(const std::string&)
{
    gui->getTextInput("levels_load_path")->focused = true;
    gui->setTextInputAlpha("levels_load_path", 1.0f);
}

void Game::onLoadPathLeave(const std::string&)
{
    gui->getTextInput("levels_load_path")->focused = false;
    gui->setTextInputAlpha("levels_load_path", restAlpha);
    checkLoadPath();
}

bool Game::isPlainMapName(const std::string& name)
{
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

bool Game::checkLoadPath()
{
    const std::string name = gui->getTextInputText("levels_load_path");
    if (name.empty())
        return false;
    // Only files inside the maps folder can be played from here.
    bool found = false;
    if (isPlainMapName(name)) {
        // A folder opens for reading here too, and would play as an empty map.
        std::error_code error;
        if (std::filesystem::is_regular_file(mapsFolder + name, error)) {
            if (std::FILE* file = std::fopen((mapsFolder + name).c_str(), "rb")) {
                std::fclose(file);
                found = true;
            }
        }
    }
    QM::TextLabel* label = gui->getTextLabel("levels_is_load_path");
    label->colour = found ? QM::Color(0.0f, 1.0f, 0.0f, 1.0f) : QM::Color(1.0f, 0.0f, 0.0f, 1.0f);
    gui->setTextLabelText("levels_is_load_path", found ? "Map found" : "Map not found");
    return found;
}

void Game::onLoadClick(const std::string&)
{
    if (checkLoadPath()) {
        importExport->clearMap();
        levelPath = mapsFolder + gui->getTextInputText("levels_load_path");
        levelIndex = -1;
        startLevel(levelPath);
        screen = Ingame;
    }
    gui->getTextInput("levels_load_path")->focused = false;
}

// ---------------------------------------------------------------------------------------------
// A level in play

void Game::createBodies()
{
    // Sprites of boxes and circles hold their top-left corner; bodies take centre and half size.
    for (const BoxRecord& record : boxes->getRecords()) {
        const QM::Rect r = *boxes->sprites->getRect(record.key);
        const float angle = boxes->sprites->getAngle(record.key);
        const QM::Vec2 centre(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
        const QM::Vec2 half(r.w * 0.5f, r.h * 0.5f);
        if (record.isDynamic)
            physics->createDynamicSquare(centre, half, angle, record.rotationFix, "b_" + record.key, record.density,
                                         record.friction);
        else
            physics->createStaticSquare(centre, half, angle, "b_" + record.key);
    }
    for (const BoxRecord& record : circles->getRecords()) {
        const QM::Rect r = *circles->sprites->getRect(record.key);
        const float angle = circles->sprites->getAngle(record.key);
        const QM::Vec2 centre(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
        if (record.isDynamic)
            physics->createDynamicCircle(centre, r.w * 0.5f, angle, record.rotationFix, "c_" + record.key,
                                         record.density, record.friction);
        else
            physics->createStaticCircle(centre, r.w * 0.5f, angle, "c_" + record.key);
    }
}

void Game::armTouchDelays(std::vector<BoxRecord>& records)
{
    for (BoxRecord& record : records) {
        if (!(record.delay >= 0.0f)) // negative or not a number: no touch delay
            continue;
        record.touched = false;
        record.destroyed = false;
        record.delayFrames = QM::secondsToTicks(record.delay);
    }
}

const QM::Bitmap* Game::currentImage(const QM::ExtBitmapManager& store, const std::string& key)
{
    const QM::ExtBitmap* sprite = store.get(key);
    if (sprite->animated) {
        const std::vector<QM::Bitmap*> frames = store.getFrames(key);
        if (sprite->frame >= 0 && sprite->frame < static_cast<int>(frames.size()))
            return frames[static_cast<std::size_t>(sprite->frame)];
        return nullptr;
    }
    return sprite->bitmap.get();
}

void Game::startLevel(std::string path)
{
    importExport->clearMap();
    importExport->load(path);
    createBodies();
    // The camera stays inside the player's camera area for the whole run.
    camera->bounds = player->cameraArea;
    camera->boundsOn = true;
    player->startRun(physics);
    armTouchDelays(boxes->records);
    armTouchDelays(circles->records);
    for (EnemyRecord& record : enemies->records) {
        record.hitPoints = 5;
        record.savedHeadAngle = enemies->sprites->getAngle(record.headKey);
    }
    for (LeverRecord& record : levers->records) {
        // Frame 0 (off) at once, unless a frame animation of the sprite is running.
        QM::ExtBitmap* sprite = levers->sprites->get(record.key);
        sprite->restFrame = 0;
        if (!sprite->playing)
            sprite->frame = 0;
        record.on = false;
    }
    // Every level is played lit.
    lights->lightSystem->lightsOn = true;
    levelWon = false;
    levelLost = false;
}

void Game::stopLevel()
{
    camera->boundsOn = false;
    player->stopRun(physics);
    gate->open = false;
    gate->applyOpenState();
    for (const DialogRecord& record : dialogs->records)
        dialogs->dialogSystem->destroyCard(record.key);
    physics->clearSquares();
    physics->clearCircles();
    physics->clearProjectiles();
    importExport->clearMap();
}

void Game::createIngameWindows()
{
    gui->setNextButtonsFont("font", 16, white);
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
}

bool Game::gateShouldOpen() const
{
    for (const EnemyRecord& record : enemies->records)
        if (record.hitPoints > 0)
            return false;
    for (const LeverRecord& record : levers->records)
        if (!record.on)
            return false;
    return true;
}

bool Game::rectsMeet(const QM::Rect& p, const QM::Rect& g)
{
    return std::fabs((p.x + p.w * 0.5f) - (g.x + g.w * 0.5f)) <= g.w * 0.5f + p.w * 0.5f &&
           std::fabs((p.y + p.h * 0.5f) - (g.y + g.h * 0.5f)) <= g.h * 0.5f + p.h * 0.5f;
}

void Game::hideIngameButtons()
{
    gui->setVisible("restart", false);
    gui->setVisible("tomenu", false);
}

void Game::winActions()
{
    gui->setVisible("restart", true);
    gui->setAlpha("restart", 0.5f);
    gui->setVisible("tomenu", true);
    gui->setAlpha("tomenu", 0.5f);
    if (levelIndex != -1 && levelIndex < 4 && shownPack())
        LevelPacks::unlock(*textFiles, levelPacks[static_cast<std::size_t>(packIndex)],
                           static_cast<std::size_t>(levelIndex + 1));
    tintLevelButtons();
    sounds->playSound("win");
    al_stop_sample_instance(sounds->getSong("steps")->instance);
}

void Game::loseActions()
{
    gui->setVisible("restart", true);
    gui->setAlpha("restart", restAlpha);
    gui->setVisible("tomenu", true);
    gui->setAlpha("tomenu", restAlpha);
    sounds->playSound("lose");
    al_stop_sample_instance(sounds->getSong("steps")->instance);
}

void Game::updateIngame()
{
    physics->step(input->targetRate);
    // After a win or a loss the body is still simulated but no longer steered.
    player->update(physics, !levelWon && !levelLost);

    gate->open = gateShouldOpen();
    gate->applyOpenState();

    if (gate->open && rectsMeet(player->getRect(), gate->getRect()) && !levelWon) {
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

void Game::drawIngame()
{
    backgrounds->drawObjects();
    gate->sprites->draw("gate");
    levers->drawObjects();
    for (const BoxRecord& record : boxes->getRecords()) {
        const QM::Bitmap* image = currentImage(*boxes->sprites, record.key);
        if (image && physics->findSquare("b_" + record.key))
            physics->drawSquare("b_" + record.key, image);
    }
    for (const BoxRecord& record : circles->getRecords()) {
        const QM::Bitmap* image = currentImage(*circles->sprites, record.key);
        if (const QM::Circle* body = physics->findCircle("c_" + record.key); image && body)
            physics->drawCircle(body, image);
    }
    for (const std::string& key : npcs->sprites->sprites.keys())
        npcs->sprites->draw(key);
    for (const QM::Projectile* shot : physics->getProjectiles()) {
        const b2Vec2 p = shot->body->GetPosition();
        const b2Vec2 v = shot->body->GetLinearVelocity();
        const float angle = QM::signedAngle(QM::Vec2(0.0f, 0.0f), QM::Vec2(1.0f, 0.0f), QM::Vec2(v.x, v.y));
        const QM::Color tint = QM::PhysicsWorld::bodyTag(shot->body) == QM::PhysicsWorld::kindPlayerShot
                                   ? QM::Color(1.0f, 1.0f, 1.0f, 1.0f)
                                   : QM::Color(1.0f, 0.0f, 0.0f, 1.0f);
        bitmaps->drawRotated("player_shot", QM::Rect(p.x * 100.0f, p.y * 100.0f, 60.0f, 15.0f), QM::Vec2(0.8f, 0.5f),
                             tint, angle);
    }
    enemies->drawObjects();
    player->drawObjects();

    // Cards, health, texts and windows are drawn unlit.
    al_use_shader(nullptr);
    for (const std::string& key : dialogs->dialogSystem->cards.keys())
        dialogs->dialogSystem->draw(key);
    for (int i = 0; i < player->health; ++i)
        bitmaps->drawScreen("player_health", QM::Rect(2.5f + 55.0f * i, 5.0f, 40.0f, 40.0f));
    bitmaps->drawScreen("restart_level_text", QM::Rect(1610.0f, 10.0f, 300.0f, 38.0f));
    if (levelWon)
        bitmaps->drawScreenAtDest("win-window", white);
    else if (levelLost)
        bitmaps->drawScreenAtDest("lose-window", white);
    gui->sprites.draw("restart");
    gui->sprites.draw("tomenu");
    lights->useShader();
    animations->draw();
}
