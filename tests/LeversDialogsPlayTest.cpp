#include <gtest/gtest.h>

#include <vector>

#include "QMALengine/DialogSystem.h"
#include "QMALengine/ExtBitmapManager.h"
#include "ActorsPlay.h"
#include "actors/Dialogs.h"
#include "actors/Levers.h"
#include "level/Gate.h"
#include "level/RunRules.h"

namespace {

using testing_support::GameHarness;

QM::Rect leverRect(GameHarness& game, int i)
{
    return *game.levers->sprites->getRect(game.levers->records[static_cast<std::size_t>(i)].key);
}

// Walks with the key held until the player's rectangle touches the area (at most maxTicks).
bool walkUntilTouching(GameHarness& game, int key, const QM::Rect& area, int maxTicks)
{
    game.hold(key, true);
    bool touching = false;
    for (int t = 0; t < maxTicks && !touching; ++t) {
        game.tick();
        touching = run::rectsTouch(game.player->getRect(), area);
    }
    game.hold(key, false);
    return touching;
}

TEST(LeversPlay, EWithinReachSwitchesLeversOnAndADelaySwitchesThemOffAgain)
{
    GameHarness game("levers-play");
    // A timed lever beside the player's start and a lasting one far to the right.
    testing_support::writeLevel("Editor/Levels/levers.txt", "LE 350 800 0 1\nLE 1500 800 0.4 -1\n");
    testing_support::playLevel(game, "Editor/Levels/levers.txt", 5);
    LeverRecord& timed = game.levers->records[0];
    LeverRecord& lasting = game.levers->records[1];
    ASSERT_TRUE(run::rectsTouch(game.player->getRect(), leverRect(game, 0)));

    // One press switches on only the lever in reach; a second press 30 updates later starts the
    // second of delay again.
    std::vector<bool> on;
    for (int t = 0; t < 100; ++t) {
        if (t == 0 || t == 30)
            game.press(ALLEGRO_KEY_E);
        game.tick();
        on.push_back(timed.on);
        if (t == 20) {
            EXPECT_EQ(game.levers->sprites->get("0")->frame, 4) << "the switch has played to its on frame";
        }
    }
    EXPECT_FALSE(lasting.on);
    std::vector<bool> expected(100, false);
    for (int t = 0; t < 90; ++t)
        expected[static_cast<std::size_t>(t)] = true;
    EXPECT_EQ(on, expected);
    EXPECT_FALSE(game.gate->open);
    game.ticks(20);
    EXPECT_EQ(game.levers->sprites->get("0")->frame, 0) << "and back to its off frame";

    // The far lever, reached through its unturned rectangle.
    ASSERT_TRUE(walkUntilTouching(game, ALLEGRO_KEY_D, leverRect(game, 1), 400));
    game.press(ALLEGRO_KEY_E);
    game.tick();
    EXPECT_TRUE(lasting.on);
    EXPECT_FALSE(game.gate->open) << "the timed lever is off again";

    // Back to the first: with both on the gate opens, and closes again when the delay runs out.
    ASSERT_TRUE(walkUntilTouching(game, ALLEGRO_KEY_A, leverRect(game, 0), 400));
    game.press(ALLEGRO_KEY_E);
    game.tick();
    EXPECT_TRUE(game.gate->open);
    // 60 updates on, the update of use included.
    game.ticks(59);
    EXPECT_TRUE(game.gate->open);
    game.tick();
    EXPECT_FALSE(game.gate->open);
    EXPECT_TRUE(lasting.on);

    // R: every lever off on its off frame.
    game.press(ALLEGRO_KEY_R);
    game.tick();
    EXPECT_FALSE(game.levers->records[0].on);
    EXPECT_FALSE(game.levers->records[1].on);
    EXPECT_EQ(game.levers->sprites->get("1")->frame, 0);
    EXPECT_FALSE(game.gate->open);
}

TEST(DialogsPlay, ACardOpensOnceWhenThePlayerWalksInAndClosesByTimeOrByItsButton)
{
    GameHarness game("dialogs-play");
    ASSERT_TRUE(game.dialogs->dialogSystem->designs.contains("design")) << "made at load";
    testing_support::writeLevel("Editor/Levels/talk.txt",
                                "D 700 600 100 350 20 15 Hello&there Walk&on 0.5\n"
                                "D 1200 600 100 350 18 12 Stop Read&this -1\n");
    testing_support::playLevel(game, "Editor/Levels/talk.txt", 5);
    QM::DialogSystem& cards = *game.dialogs->dialogSystem;
    ASSERT_EQ(cards.cards.size(), 2u);
    EXPECT_EQ(cards.getDesign("design")->titleSizeIndex, 18) << "the last card made set the sizes";
    EXPECT_FALSE(cards.getCard("0")->open);

    // Walking right through the first area: open from the update of entry for 30 updates.
    const QM::Rect first(700, 600, 100, 350);
    ASSERT_TRUE(walkUntilTouching(game, ALLEGRO_KEY_D, first, 300));
    // walkUntilTouching ran the tick of entry; the card was counted down once in it.
    EXPECT_TRUE(cards.getCard("0")->open);
    int openTicks = 1;
    game.hold(ALLEGRO_KEY_D, true);
    const QM::Rect second(1200, 600, 100, 350);
    for (int t = 0; t < 300 && !run::rectsTouch(game.player->getRect(), second); ++t) {
        game.tick();
        openTicks += cards.getCard("0")->open ? 1 : 0;
    }
    EXPECT_EQ(openTicks, 30);
    EXPECT_TRUE(cards.getCard("1")->open);
    EXPECT_EQ(cards.getCard("1")->countdown, -1) << "no delay: open until clicked";
    game.ticks(60);
    game.hold(ALLEGRO_KEY_D, false);
    EXPECT_TRUE(cards.getCard("1")->open);

    // CLOSE, at (847.5, 702.5, 225, 75) of the design space.
    game.clickDesign(960.0f, 740.0f);
    game.tick();
    game.releaseMouse();
    EXPECT_FALSE(cards.getCard("1")->open);

    // Back through both areas: neither opens again in this run.
    game.hold(ALLEGRO_KEY_A, true);
    for (int t = 0; t < 200; ++t) {
        game.tick();
        ASSERT_FALSE(cards.getCard("0")->open || cards.getCard("1")->open) << "update " << t;
    }
    game.hold(ALLEGRO_KEY_A, false);

    // R arms them again; leaving the level takes the cards away.
    game.press(ALLEGRO_KEY_R);
    game.tick();
    EXPECT_FALSE(cards.getCard("0")->open);
    EXPECT_FALSE(game.dialogs->records[0].triggered);
    ASSERT_TRUE(walkUntilTouching(game, ALLEGRO_KEY_D, first, 300));
    EXPECT_TRUE(cards.getCard("0")->open);
    game.press(ALLEGRO_KEY_ESCAPE);
    game.tick();
    EXPECT_EQ(game.screen, MainMenu);
    EXPECT_EQ(cards.cards.size(), 0u);
}

} // namespace
