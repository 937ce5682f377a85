#include "game/Game.h"

#include <algorithm>
#include <iostream>

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "QMALengine/Log.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/ServiceSet.h"
#include "QMALengine/SoundManager.h"
#include "QMALengine/SqueezedCopies.h"
#include "QMALengine/Utilities.h"
#include "actors/Dialogs.h"
#include "actors/Enemies.h"
#include "actors/Levers.h"
#include "actors/Lights.h"
#include "actors/NPCs.h"
#include "game/ShellStyle.h"
#include "level/Gate.h"
#include "level/ImportExport.h"
#include "level/Player.h"
#include "level/Surfaces.h"
#include "props/Backgrounds.h"
#include "props/Boxes.h"
#include "props/Circles.h"

Game::Game() = default;

// Everything owned is released by unload, while the display exists.
Game::~Game() = default;

// ---------------------------------------------------------------------------------------------
// Start-up and shut-down

void Game::init()
{
    // Up to 30 samples play at once on the default mixer. Without a sound device the game plays
    // silently.
    if (!al_reserve_samples(30))
        QM::logError("No sound device: the game plays without sound.");
    // Gravity 10 m/s^2, y down.
    serviceSet = std::make_unique<QM::ServiceSet>(display, renderContext, input, camera, QM::Vec2(0.0f, 10.0f));
    services = serviceSet->services();
    // Drawing starts with Allegro's own shader: the lights shader is for a lit level's world only
    // (drawIngame).
    al_use_shader(nullptr);
    bitmaps = services.bitmaps;
    batches = services.batches;
    animations = services.animations;
    sounds = services.sounds;
    fonts = services.fonts;
    gui = services.gui;
    textFiles = services.textFiles;
    physics = services.physics;
    menuSprites = services.sprites;
    // 1000 screens wide and high around the origin, world px: bodies that leave it are culled.
    *physics->worldArea = QM::Rect(-960000.0f, -540000.0f, 1920000.0f, 1080000.0f);
    createModules();
}

void Game::createModules()
{
    // Module order: the order of the level file's reading and writing, of clearing, of starting
    // a run and of the editor's tabs.
    auto add = [this](auto module) {
        auto* view = module.get();
        modules.push_back(std::move(module));
        return view;
    };
    player = add(std::make_unique<Player>(services));
    gate = add(std::make_unique<Gate>(services));
    enemies = add(std::make_unique<Enemies>(services));
    levers = add(std::make_unique<Levers>(services));
    dialogs = add(std::make_unique<Dialogs>(services));
    npcs = add(std::make_unique<NPCs>(services));
    backgrounds = add(std::make_unique<Backgrounds>(services));
    surfaces = add(std::make_unique<Surfaces>(services));
    boxes = add(std::make_unique<Boxes>(services));
    circles = add(std::make_unique<Circles>(services));
    lights = add(std::make_unique<Lights>(services));
    boxes->shareMovingWidthWith(circles);
    circles->shareMovingWidthWith(boxes);

    std::vector<LevelModule*> list;
    for (const auto& module : modules)
        list.push_back(module.get());
    drawList = list;
    std::stable_sort(drawList.begin(), drawList.end(),
                     [](const LevelModule* a, const LevelModule* b) { return a->drawOrder() < b->drawOrder(); });
    tickList = list;
    std::stable_sort(tickList.begin(), tickList.end(),
                     [](const LevelModule* a, const LevelModule* b) { return a->tickOrder() < b->tickOrder(); });
    levelFile = std::make_unique<ImportExport>(services, list);
    importExport = levelFile.get();
}

void Game::load()
{
    // The start-up line, before anything is loaded: program, date and time, no prefix.
    std::cout << QM::appName() << " " << QM::dateString() << " " << QM::timeString() << "\n" << std::flush;
    al_set_system_mouse_cursor(display->display, ALLEGRO_SYSTEM_MOUSE_CURSOR_BUSY);

    // The splash stays until the run loop draws its first frame.
    bitmaps->load("Resources/Images/QMALengine-screen.png", "QMAL");
    // Over the whole window: the design space through the camera, as every frame draws it.
    camera->apply();
    bitmaps->drawScreen("QMAL", QM::Rect(0.0f, 0.0f, 1920.0f, 1080.0f));
    al_flip_display();
    display->framesFlipped++;
    // The window keeps showing it; the full-HD picture itself is not drawn again.
    bitmaps->destroy("QMAL");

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
    // The dialog cards' design and the NPCs' looks: every run needs them.
    dialogs->loadAssets();
    npcs->loadAssets();
    importExport->clearMap();

    createMainMenu();
    createLevelsMenu();
    createTutorial();
    createIngameWindows();
    createEditor();
    al_set_system_mouse_cursor(display->display, ALLEGRO_SYSTEM_MOUSE_CURSOR_DEFAULT);
}

void Game::unload()
{
    // In the reverse order of making, while the display still exists (see the members).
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
    drawList.clear();
    tickList.clear();
    levelFile.reset();
    while (!modules.empty())
        modules.pop_back();
    services = QM::Services();
    bitmaps = nullptr;
    batches = nullptr;
    animations = nullptr;
    sounds = nullptr;
    fonts = nullptr;
    gui = nullptr;
    textFiles = nullptr;
    physics = nullptr;
    menuSprites = nullptr;
    serviceSet.reset();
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
        updateEditor();
        if (escape)
            editorEscape();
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
            editorTab = ImportExportTab;
            toolbarRowB = 0;
            refreshEditorTab();
            cameraFocus = {960.0f, 540.0f};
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

    importExport->update();
    updateModuleStores();
    animations->update();
    gui->update();
}

void Game::updateModuleStores()
{
    for (const auto& module : modules)
        module->updateStores();
}

void Game::draw()
{
    // World pictures squeezed one way are copied once a size has held for a few frames.
    QM::SqueezedCopies::nextFrame();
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
    case Editor:
        drawEditor();
        break;
    default:
        break;
    }
}

void Game::drawOverView(const std::string& bitmapKey)
{
    // The whole window, at its own px.
    bitmaps->drawScreen(bitmapKey, QM::Rect(0.0f, 0.0f, 1920.0f, 1080.0f));
}

void Game::onButtonHoverEnter(const std::string& key) { gui->fadeTo(key, 1.0f); }

void Game::onButtonHoverLeave(const std::string& key) { gui->fadeTo(key, shell::restAlpha); }

