#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "GameHarness.h"
#include "actors/Dialogs.h"
#include "actors/Enemies.h"
#include "actors/Levers.h"
#include "actors/Lights.h"
#include "actors/NPCs.h"
#include "level/Gate.h"
#include "level/ImportExport.h"
#include "level/LevelModule.h"
#include "level/Player.h"
#include "level/Surfaces.h"
#include "props/Backgrounds.h"
#include "props/Boxes.h"
#include "props/Circles.h"

namespace {

using testing_support::GameHarness;

template <typename T>
bool is(const LevelModule* module)
{
    return dynamic_cast<const T*>(module) != nullptr;
}

// A kind of object the game does not have: it owns the fall edge's tag instead of the player, to
// show that the level file and the map go through whatever the list holds.
class FallEdgeKeeper : public LevelModule {
public:
    using LevelModule::LevelModule;
    void clear() override
    {
        ++clears;
        y = 0.0f;
    }
    bool isEmpty() const override { return y == 0.0f; }
    void collect(LevelContents& contents) const override { contents.fallEdge.y = y; }
    bool apply(const LevelItem& item) override
    {
        const auto* edge = std::get_if<FallEdgeItem>(&item);
        if (edge)
            y = edge->y;
        return edge != nullptr;
    }
    int clears = 0;
    float y = 0.0f;
};

TEST(ModuleList, TheGameHoldsElevenModulesInModuleOrderAndDrawsARunBackToFront)
{
    GameHarness game("module-list");
    ASSERT_EQ(game.modules.size(), 11u);
    const std::vector<LevelModule*> expected = {game.player, game.gate,        game.enemies,  game.levers,
                                                game.dialogs, game.npcs,       game.backgrounds, game.surfaces,
                                                game.boxes,  game.circles,     game.lights};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(game.modules[i].get(), expected[i]) << "module " << i;
    EXPECT_EQ(game.importExport->modules, expected);

    // Backgrounds first, then the gate, levers, boxes, circles and NPCs; the shots fly between
    // them and the cameras, and the player is drawn over everything.
    std::vector<std::string> drawn;
    for (const LevelModule* module : game.drawList) {
        if (is<Backgrounds>(module))
            drawn.push_back("backgrounds");
        else if (is<Gate>(module))
            drawn.push_back("gate");
        else if (is<Levers>(module))
            drawn.push_back("levers");
        else if (is<Circles>(module))
            drawn.push_back("circles");
        else if (is<Boxes>(module))
            drawn.push_back("boxes");
        else if (is<NPCs>(module))
            drawn.push_back("npcs");
        else if (is<Enemies>(module))
            drawn.push_back("cameras");
        else if (is<Player>(module))
            drawn.push_back("player");
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"backgrounds", "gate", "levers", "boxes", "circles", "npcs", "cameras",
                                               "player"}));
}

TEST(ModuleList, TheLevelFileReadsWritesClearsAndWeighsThroughTheList)
{
    GameHarness game("module-list-file");
    FallEdgeKeeper keeper(game.services);
    // The keeper stands before the player, so the fall edge is its tag now.
    std::vector<LevelModule*> list = game.importExport->modules;
    list.insert(list.begin(), &keeper);
    ImportExport level(game.services, list);
    level.askYesNo = [](const std::string&, const std::string&) { return 0; };

    level.clearMap();
    EXPECT_EQ(keeper.clears, 1);
    EXPECT_TRUE(level.isMapEmpty());

    level.apply(FallEdgeItem{1234.0f});
    EXPECT_EQ(keeper.y, 1234.0f);
    EXPECT_EQ(game.player->fallEdgeY, 2000.0f) << "the first module that takes an object keeps it";
    EXPECT_FALSE(level.isMapEmpty());
    EXPECT_EQ(level.collect().fallEdge.y, 2000.0f) << "the player writes after the keeper, in list order";

    level.clearMap();
    EXPECT_EQ(keeper.clears, 2);
    EXPECT_TRUE(level.isMapEmpty());
}

} // namespace
