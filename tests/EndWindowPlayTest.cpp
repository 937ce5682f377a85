#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <allegro5/allegro.h>

#include "QMALengine/DialogSystem.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/TextLabel.h"
#include "ActorsPlay.h"
#include "EditorHarness.h"
#include "FileText.h"
#include "actors/Dialogs.h"
#include "level/ImportExport.h"

// The window after a win or a loss: it says only what is true of this win, and it is alone on
// the screen, no dialog card over it.
namespace {

using testing_support::EditorHarness;
using testing_support::GameHarness;
using testing_support::Picture;

const char* const packFile = "Resources/LevelPacks/trial.txt";

// A level won on its first tick: the gate stands where the player starts.
const char* const wonAtOnce = "PLY 300 800\nCAM 0 0 1920 1080\nFE 2000\nG 300 800\nSF 0 950 1920 950\n";

// A pack of five such levels of which the first two and the last are open.
void writeTrialPack()
{
    std::ofstream("Editor/Levels/won.txt") << wonAtOnce;
    std::ofstream("Resources/LevelPacks/packs_info.txt") << packFile << " Trial\n";
    std::ofstream(packFile) << "Editor/Levels/won.txt One 1\n"
                               "Editor/Levels/won.txt Two 1\n"
                               "Editor/Levels/won.txt Three 0\n"
                               "Editor/Levels/won.txt Four 0\n"
                               "Editor/Levels/won.txt Five 1\n";
}

void clickButton(GameHarness& game, const std::string& key)
{
    const QM::Rect r = *game.gui->sprites.getRect(key);
    game.clickDesign(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
    game.tick();
    game.releaseMouse();
}

// The columns of the window's picture that hold text of the subtitle's colour (161, 228, 178) in
// the rows of design y from y0 to y1: the leftmost and the rightmost, in design units; -1 for
// none.
struct Extent {
    float left = -1.0f;
    float right = -1.0f;
    bool empty() const { return left < 0.0f; }
};

Extent subtitleText(const Picture& p, float y0, float y1)
{
    const float scale = static_cast<float>(p.width) / 1920.0f;
    Extent e;
    for (int y = static_cast<int>(y0 * scale); y <= static_cast<int>(y1 * scale); ++y)
        for (int x = static_cast<int>(510.0f * scale); x < static_cast<int>(1410.0f * scale); ++x) {
            const Picture::Pixel c = p.at(x, y);
            // Bright green with red well below it: the subtitle, not the white title nor the dark
            // panel under them.
            if (c.g < 170 || c.r < 100 || c.r > 205 || c.g - c.r < 30)
                continue;
            const float dx = static_cast<float>(x) / scale;
            if (e.empty() || dx < e.left)
                e.left = dx;
            if (dx > e.right)
                e.right = dx;
        }
    return e;
}

struct WinCase {
    const char* what;
    // A level button 0 to 4 of the trial pack, or -1 for the map typed into the level select.
    int button;
    bool unlockLine;
};

TEST(EndWindow, TheWinWindowSaysTheNextLevelIsUnlockedOnlyWhenItIs)
{
    GameHarness game("end-window-unlock", writeTrialPack);
    ASSERT_EQ(game.levelPacks.size(), 1u);
    const WinCase cases[] = {
        // Its next level was open before: the line is still true, it can be played now.
        {"the first level, the second open already", 0, true},
        {"the second level, the third locked until now", 1, true},
        {"the fifth level, the last of its pack", 4, false},
        {"a map played by its typed name", -1, false},
    };
    for (const WinCase& c : cases) {
        game.screen = Levels;
        game.tick();
        if (c.button >= 0) {
            clickButton(game, "levels_button_" + std::to_string(c.button));
        } else {
            game.gui->setTextInputText("levels_load_path", "won.txt");
            clickButton(game, "levels_load");
        }
        ASSERT_EQ(game.screen, Ingame) << c.what;
        EXPECT_EQ(game.levelIndex, c.button) << c.what;
        game.ticks(2);
        ASSERT_TRUE(game.levelWon) << c.what;

        EXPECT_EQ(game.nextLevelUnlocked, c.unlockLine) << c.what;
        EXPECT_EQ(game.gui->getTextLabel("win_unlocked")->visible, c.unlockLine) << c.what;
        const Picture p = testing_support::drawAndRead(game);
        // The picture's own line is the short "Gate reached." (about 170 units wide) in the middle.
        const Extent reached = subtitleText(p, 335.0f, 365.0f);
        ASSERT_FALSE(reached.empty()) << c.what;
        EXPECT_GT(reached.left, 960.0f - 120.0f) << c.what;
        EXPECT_LT(reached.right, 960.0f + 120.0f) << c.what;
        // Under it, the game's line, about 350 units wide, or nothing at all.
        const Extent unlocked = subtitleText(p, 372.0f, 405.0f);
        if (c.unlockLine) {
            ASSERT_FALSE(unlocked.empty()) << c.what;
            EXPECT_LT(unlocked.left, 960.0f - 150.0f) << c.what;
            EXPECT_GT(unlocked.right, 960.0f + 150.0f) << c.what;
        } else {
            EXPECT_TRUE(unlocked.empty()) << c.what << ": text at " << unlocked.left << " to " << unlocked.right;
        }
        clickButton(game, "tomenu");
        ASSERT_EQ(game.screen, MainMenu) << c.what;
    }
    // The wins unlocked the third level and nothing more (the game writes its lines with CR LF).
    std::string written = testing_support::readFile(packFile);
    written.erase(std::remove(written.begin(), written.end(), '\r'), written.end());
    EXPECT_EQ(written, "Editor/Levels/won.txt One 1\n"
                       "Editor/Levels/won.txt Two 1\n"
                       "Editor/Levels/won.txt Three 1\n"
                       "Editor/Levels/won.txt Four 0\n"
                       "Editor/Levels/won.txt Five 1\n");
}

// Card "0" opens where the player starts. With no floor the player falls: for a loss below the
// fall edge, or for a win through a gate lower down; a second card waits further down still,
// where the body falls after a win.
struct EndCase {
    const char* what;
    const char* level;
    bool won;
};

TEST(EndWindow, AnOpenCardClosesWhenTheLevelEndsAndNoCardOpensOverTheWindow)
{
    const EndCase cases[] = {
        {"lost by a fall", "PLY 300 800\nCAM 0 0 1920 1080\nFE 1300\nG 1700 800\nD 100 500 500 500 20 15 Hi Read -1\n",
         false},
        {"won through a gate lower down",
         "PLY 300 800\nCAM 0 0 1920 3000\nFE 2600\nG 300 1350\nD 100 500 500 500 20 15 Hi Read -1\n"
         "D 100 1700 500 300 20 15 Later Read -1\n",
         true},
    };
    for (const EndCase& c : cases) {
        GameHarness game("end-window-card");
        std::ofstream("Editor/Levels/end.txt") << c.level;
        testing_support::playLevel(game, "Editor/Levels/end.txt");
        QM::DialogSystem& cards = *game.dialogs->dialogSystem;
        bool openAtTheEnd = false;
        int t = 0;
        for (; t < 600 && !game.levelWon && !game.levelLost; ++t) {
            openAtTheEnd = cards.getCard("0")->open;
            game.tick();
        }
        ASSERT_TRUE(c.won ? game.levelWon : game.levelLost) << c.what;
        EXPECT_TRUE(openAtTheEnd) << c.what << ": the card was open when the level ended";
        EXPECT_FALSE(cards.getCard("0")->open) << c.what;
        // Where its CLOSE was, a press now reaches only the end window.
        game.mouseAtDesign(960.0f, 740.0f);
        EXPECT_FALSE(cards.coversMouse()) << c.what;

        // The body goes on falling, through the second card's area in the won level.
        for (int k = 0; k < 120; ++k) {
            game.tick();
            for (const std::string& key : cards.cards.keys())
                ASSERT_FALSE(cards.getCard(key)->open) << c.what << ", card " << key << ", tick " << k;
        }
        testing_support::drawAndRead(game);

        // The window's own buttons work: Restart starts the level afresh, the card armed again.
        clickButton(game, "restart");
        EXPECT_FALSE(game.levelWon || game.levelLost) << c.what;
        game.tick();
        EXPECT_TRUE(cards.getCard("0")->open) << c.what;
    }
}

TEST(EndWindow, TestPlayThatEndsTakesItsCardsAway)
{
    // A fall with a card open: test play ends at once, the cards go with it.
    EditorHarness game("end-testplay-card");
    game.enterEditor();
    std::ofstream("Editor/Levels/end.txt")
        << "PLY 300 800\nCAM 0 0 1920 1080\nFE 1300\nG 1700 800\nD 100 500 500 500 20 15 Hi Read -1\n";
    game.importExport->load("Editor/Levels/end.txt");
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game.editorTab, RunTab);
    game.tick();
    ASSERT_TRUE(game.dialogs->dialogSystem->getCard("0")->open);
    for (int t = 0; t < 600 && game.editorTab == RunTab; ++t)
        game.tick();
    EXPECT_NE(game.editorTab, RunTab);
    EXPECT_EQ(game.dialogs->dialogSystem->cards.size(), 0u);
    game.frame();
}

} // namespace
