// The tutorial: five pages in a ring with back, next and previous.

#include "game/Game.h"

#include "QMALengine/BitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "game/ShellStyle.h"

void Game::createTutorial()
{
    // The five images are loaded under their keys, and the keys are pushed in this order, which is
    // the ring that the next and previous buttons walk; page 0 is the game page.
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
    gui->fadeTo("tutorial_button_back", shell::restAlpha);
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
    gui->fadeTo("tutorial_button_next", shell::restAlpha);
    gui->fadeTo("tutorial_button_prev", shell::restAlpha);
    gui->setButtonTextStyle("tutorial_button_next", "font", 10, shell::white);
    gui->setButtonTextStyle("tutorial_button_prev", "font", 10, shell::white);
    gui->setButtonText("tutorial_button_next", "NEXT PAGE", 1);
    gui->setButtonText("tutorial_button_prev", "PREVIOUS PAGE", 1);
    // Not shown on the main menu, so they take no clicks there until the tutorial is entered.
    hideTutorial();
}

void Game::drawTutorial()
{
    // The page image fills the whole view, and tutorialPage is used as an index with no check, so
    // it must stay in the range that the next and previous handlers keep.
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

// The back buttons of the level select and of the tutorial both use this handler; it only sets the
// screen.
void Game::onMenuBackClick(const std::string&) { screen = MainMenu; }

void Game::onNextPageClick(const std::string&)
{
    // The index wraps after the last page: with five pages, page 4 goes to 5, which is not below
    // 5, so it becomes 0.
    tutorialPage++;
    if (tutorialPage >= static_cast<int>(tutorialPages.size()))
        tutorialPage = 0;
}

void Game::onPreviousPageClick(const std::string&)
{
    // The index wraps before the first page: page 0 goes to -1 and becomes 5 - 1 = 4.
    tutorialPage--;
    if (tutorialPage < 0)
        tutorialPage = static_cast<int>(tutorialPages.size()) - 1;
}

