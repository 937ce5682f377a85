// The main menu: four buttons over the menu background and the breathing emblem.

#include "game/Game.h"

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Button.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "game/ShellStyle.h"
#include "level/ImportExport.h"

void Game::createMainMenu()
{
    gui->setNextButtonsFont("font", 16, shell::white);
    const char* const captions[] = {"Levels", "Create level", "Tutorial", "Exit"};
    // The buttons are stacked 130 units apart from y 500, so "main_button_3" sits at 500 + 3 * 130
    // = 890. The captions and the click handlers are attached by index afterwards, so the order of
    // the captions must match the handler lines below.
    for (int i = 0; i < 4; ++i) {
        const std::string key = "main_button_" + std::to_string(i);
        gui->createButton(bitmaps->get("menu_button"), QM::Rect(672.0f, 500.0f + 130.0f * i, 800.0f, 100.0f), key,
                          true)
            .setOnHoverEnter([this](std::string k) { onButtonHoverEnter(k); })
            .setOnHoverLeave([this](std::string k) { onButtonHoverLeave(k); });
        gui->setAlpha(key, shell::restAlpha);
    }
    for (int i = 0; i < 4; ++i)
        gui->setButtonText("main_button_" + std::to_string(i), captions[i], 1);
    gui->getButton("main_button_0")->callbacks.setOnClick([this](std::string k) { onLevelsClick(k); });
    gui->getButton("main_button_1")->callbacks.setOnClick([this](std::string k) { onCreateLevelClick(k); });
    gui->getButton("main_button_2")->callbacks.setOnClick([this](std::string k) { onTutorialClick(k); });
    gui->getButton("main_button_3")->callbacks.setOnClick([this](std::string k) { onExitClick(k); });

    // The emblem is loaded under the key "vemo", the sprite is created from cloneByKey of that
    // key, and only then is the key destroyed in the bitmap store.
    bitmaps->load("Resources/Images/Menu/vemo.png", "vemo");
    menuSprites->createScreenSpace(bitmaps->cloneByKey("vemo"), QM::Rect(1030.0f, 40.0f, 330.0f, 330.0f), "vemo");
    bitmaps->destroy("vemo");
    // The logo breathes: down to 0 and back by 0.002 per update, for ever.
    menuSprites->fadeTo("vemo", 0.0f, 0.002f, true, false, -1);
}

void Game::drawMainMenu()
{
    // The menu sprites are drawn after the buttons, so the emblem is drawn over them.
    drawOverView("menu_bg");
    for (int i = 0; i < 4; ++i)
        gui->sprites.draw("main_button_" + std::to_string(i));
    for (const std::string& key : menuSprites->sprites.keys())
        menuSprites->draw(key);
}

void Game::showMainMenu()
{
    // Only visibility changes; the text, alpha and handlers stay as createMainMenu set them.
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
    // The map is cleared before the switch, so the editor opens on an empty level instead of
    // whatever was last loaded.
    importExport->clearMap();
    screen = Editor;
}

void Game::onTutorialClick(const std::string&) { screen = Tutorial; }

// Only sets quit; the screen value is left as it is.
void Game::onExitClick(const std::string&) { quit = 1; }

