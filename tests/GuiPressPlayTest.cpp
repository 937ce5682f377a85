#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <allegro5/allegro.h>

#include "QMALengine/DialogSystem.h"
#include "QMALengine/GUISystem.h"
#include "ActorsPlay.h"
#include "EditorHarness.h"
#include "actors/Dialogs.h"
#include "level/ImportExport.h"

// A left press belongs to what it lands on: an open card or a visible button takes it and no shot
// leaves the gun; anywhere else it is a shot, in play and in the editor's test play alike.
namespace {

using testing_support::EditorHarness;
using testing_support::GameHarness;

// A card without a countdown whose area holds the player's start, so it opens on the first tick.
const char* const cardAtStart = "D 100 500 500 500 20 15 Hello Read&this -1";

struct Press {
    const char* what;
    // Design units.
    float x, y;
    int shots;
    bool cardOpenAfter;
};

// The card "0" opens in the middle of the screen: its page is (710, 290, 500, 500) and its
// CLOSE (847.5, 702.5, 225, 75) in design units.
const Press presses[] = {
    {"beside the open card", 1500.0f, 300.0f, 1, true},
    {"on the open card's text", 960.0f, 450.0f, 0, true},
    {"on the open card's CLOSE", 960.0f, 740.0f, 0, false},
    {"where CLOSE was, the card closed", 960.0f, 740.0f, 1, false},
};

// One click seen by one tick; returns the player's shots it fired.
template <typename Harness>
int clickAndCountShots(Harness& game, float x, float y)
{
    game.physics->clearProjectiles();
    game.clickDesign(x, y);
    game.tick();
    game.releaseMouse();
    return static_cast<int>(testing_support::shotsOfKind(game, QM::PhysicsWorld::kindPlayerShot).size());
}

TEST(GuiPress, InPlayAPressOnAnOpenCardIsTheCardsAndAnyOtherPressIsAShot)
{
    GameHarness game("press-card-play");
    testing_support::writeLevel("Editor/Levels/card.txt", cardAtStart);
    testing_support::playLevel(game, "Editor/Levels/card.txt", 5);
    QM::DialogSystem& cards = *game.dialogs->dialogSystem;
    ASSERT_TRUE(cards.getCard("0")->open);
    for (const Press& p : presses) {
        EXPECT_EQ(clickAndCountShots(game, p.x, p.y), p.shots) << p.what;
        EXPECT_EQ(cards.getCard("0")->open, p.cardOpenAfter) << p.what;
        game.ticks(20);
    }
}

TEST(GuiPress, InTestPlayAPressOnACardOrAToolbarButtonFiresNothing)
{
    EditorHarness game("press-card-testplay");
    game.enterEditor();
    testing_support::writeLevel("Editor/Levels/card.txt", cardAtStart);
    game.importExport->load("Editor/Levels/card.txt");
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game.editorTab, RunTab);
    game.ticks(5);
    QM::DialogSystem& cards = *game.dialogs->dialogSystem;
    ASSERT_TRUE(cards.getCard("0")->open);
    for (const Press& p : presses) {
        EXPECT_EQ(clickAndCountShots(game, p.x, p.y), p.shots) << p.what;
        EXPECT_EQ(cards.getCard("0")->open, p.cardOpenAfter) << p.what;
        game.ticks(20);
    }

    // "Control: PLAYER" lies in the side panel: its click hands the view to the camera and is no
    // shot on the way.
    ASSERT_TRUE(game.controlPlayer);
    EXPECT_EQ(clickAndCountShots(game, 1720.0f, 225.0f), 0);
    EXPECT_FALSE(game.controlPlayer);
    EXPECT_EQ(game.editorTab, RunTab);
}

} // namespace
