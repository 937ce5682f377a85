/*
 * Tests how the props editor turns a typed image path into a new object or a refusal message, and
 * how boxes, circles and backgrounds come back unchanged from a save and load through the
 * import/export screen and then behave in test play. Each test drives a PropsTabRig with clicks on
 * panel points, queued key events and ticks, then reads back the modules' records, the sprite
 * store and the physics squares. savedOf takes a snapshot of what a level file keeps for each
 * object, and expectSame compares two snapshots field by field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <box2d/box2d.h>

#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/Square.h"
#include "PropsTabRig.h"
#include "level/ImportExport.h"
#include "level/Player.h"
#include "props/ImagePath.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PropsTabRig;
namespace box = testing_support::propPanel;
namespace bg = testing_support::backgroundPanel;

// What the level file keeps of one object.
struct Saved {
    std::string path;
    QM::Rect rect;
    float angle;
    BoxRecord record;
};

// Pairs object i's sprite path, rectangle and angle, looked up through keyAt(i), with records[i].
// An empty records list gives a default BoxRecord for every object, which is how backgrounds are
// compared. Any other list must hold at least objectCount entries, since it is indexed without a
// check.
std::vector<Saved> savedOf(const ImageObjects& module, const std::vector<BoxRecord>& records)
{
    std::vector<Saved> out;
    for (int i = 0; i < module.objectCount(); ++i) {
        const std::string key = module.keyAt(i);
        out.push_back(Saved{module.sprites->getPath(key), *module.sprites->getRect(key), module.sprites->getAngle(key),
                            records.empty() ? BoxRecord{} : records[static_cast<std::size_t>(i)]});
    }
    return out;
}

void expectSame(const std::vector<Saved>& read, const std::vector<Saved>& made)
{
    // ASSERT ends the test on a size mismatch, so the loop below never reads past the end of read.
    ASSERT_EQ(read.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(read[i].path, made[i].path) << i;
        EXPECT_EQ(read[i].rect, made[i].rect) << i;
        // The file keeps six decimals of a radian.
        EXPECT_NEAR(read[i].angle, made[i].angle, 1e-6) << i;
        EXPECT_EQ(read[i].record.isDynamic, made[i].record.isDynamic) << i;
        EXPECT_EQ(read[i].record.rotationFix, made[i].record.rotationFix) << i;
        EXPECT_FLOAT_EQ(read[i].record.density, made[i].record.density) << i;
        EXPECT_FLOAT_EQ(read[i].record.friction, made[i].record.friction) << i;
        EXPECT_FLOAT_EQ(read[i].record.delay, made[i].record.delay) << i;
    }
}

} // namespace

TEST(ImagePath, TypedPathsThatLeaveTheFolderOrBreakTheLevelFileAreRefused)
{
    struct Case {
        const char* typed;
        bool refused;
    };
    // A double dot matters only as a whole path component, so "a..b.png" and "..png" pass. A ".."
    // with slashes or backslashes around it is refused, as are blanks, tabs, trailing spaces,
    // rooted, UNC and drive-letter paths.
    const Case cases[] = {
        {"crate.png", false},
        {"Vokra/block1.png", false},
        {"a..b.png", false},
        {"..png", false},
        {"", true},
        {"my crate.png", true},
        {"crate.png ", true},
        {"tab\tcrate.png", true},
        {"..", true},
        {"../Circles/Vokra/level1circle.png", true},
        {"Vokra/../../Resources/x.png", true},
        {"Vokra\\..\\x.png", true},
        {"/etc/passwd", true},
        {"\\\\server\\share\\x.png", true},
        {"C:crate.png", true},
        {"C:/crate.png", true},
    };
    // A path counts as accepted when refusal returns an empty message.
    for (const Case& c : cases)
        EXPECT_EQ(!ImagePath::refusal(c.typed).empty(), c.refused) << '"' << c.typed << '"';
}

TEST(BoxesTab, ATypedPathAddsItsImageAndPathsThatCannotBeUsedAddNothing)
{
    PropsTabRig game("boxes-paths");
    // Files only this test's copy of the data has.
    fs::copy_file("Editor/Boxes/Vokra/block2.png", "Editor/Boxes/crate.png");
    fs::copy_file("Editor/Boxes/Vokra/block2.png", "Editor/Boxes/my crate.png");
    // This file has a .png name but holds text, so finding the file is not enough: the expected
    // message for it is "Image not found".
    std::ofstream("Editor/Boxes/broken.png") << "no picture in here";
    game.openTab(BoxesTab);

    // Typed for real; the blank goes into the path, it does not start test play.
    game.click(box::path);
    ASSERT_TRUE(game.boxes->isPathEditing());
    // Characters go in as typed events with keycode 0. The SPACE press that follows would start
    // test play outside the path field, so the RunTab check shows the field took it.
    for (char c : std::string("my crate.png"))
        game.input->typed.push_back({0, c});
    game.press(ALLEGRO_KEY_SPACE);
    game.tick();
    EXPECT_NE(game.editorTab, RunTab);
    // Enter ends editing and checks the typed path, and the refusal appears in the is_path label.
    game.pressAndTick(ALLEGRO_KEY_ENTER);
    EXPECT_FALSE(game.boxes->isPathEditing());
    EXPECT_EQ(game.label("is_path"), "No spaces in a path");

    // This is an absolute path to a file that does exist inside the boxes folder, and it is still
    // refused.
    const std::string elsewhere = fs::absolute("Editor/Boxes/crate.png").string();
    struct Case {
        std::string path;
        const char* message;
    };
    const Case refused[] = {
        {"my crate.png", "No spaces in a path"},
        {"missing.png", "Image not found"},
        {"broken.png", "Image not found"},
        {"Vokra", "Image not found"},
        {"../Circles/Vokra/level1circle.png", "Path not allowed"},
        {elsewhere, "Path not allowed"},
    };
    // Each path is set into the input directly, with no typing, and then both add buttons are
    // tried. Neither may add a record, and the label must turn red.
    for (const Case& c : refused) {
        game.tab().gui->setTextInputText("path", c.path);
        game.click(box::addStatic);
        game.click(box::addDynamic);
        EXPECT_TRUE(game.boxes->records.empty()) << c.path;
        EXPECT_EQ(game.label("is_path"), c.message) << c.path;
        EXPECT_EQ(game.tab().gui->getTextLabel("is_path")->colour, QM::Color(1, 0, 0, 1)) << c.path;
    }

    game.click(box::path);
    // A DELETE event with no character empties the field before the new name is typed.
    game.input->typed.push_back({ALLEGRO_KEY_DELETE, 0});
    for (char c : std::string("crate.png"))
        game.input->typed.push_back({0, c});
    game.tick();
    game.pressAndTick(ALLEGRO_KEY_ENTER);
    EXPECT_EQ(game.label("is_path"), "Image found");
    EXPECT_EQ(game.tab().gui->getTextLabel("is_path")->colour, QM::Color(0, 1, 0, 1));
    game.click(box::addStatic);
    ASSERT_EQ(game.boxes->records.size(), 1u);
    // The first box gets key "0", and its stored path carries the Editor/Boxes/ folder in front of
    // the typed name.
    EXPECT_EQ(game.boxes->sprites->getPath("0"), "Editor/Boxes/crate.png");
}

TEST(PropsTabs, AMapSavedThroughImportExportReadsBackTheSameObjectsAndTheBoxPlaysAsSet)
{
    PropsTabRig game("props-save-play");
    game.openTab(BoxesTab);
    const QM::Rect player = game.player->getRect();
    game.click(box::setPrecreated);
    game.click(box::setPrecreated);

    // Box 0, static, 200 x 200 right under the player's feet: the player lands on it and it
    // crumbles half a second later.
    game.click(box::addStatic);
    game.typeInto(box::positionX, "300");
    // The box top is 20 px below the player's feet, truncated to whole px by the int cast.
    game.typeInto(box::positionY, std::to_string(static_cast<int>(player.y + player.h) + 20));
    game.typeInto(box::delay, "0.5");
    // Box 1, a static shelf; box 2, a dynamic crate above it with fixed rotation.
    game.click(box::addStatic);
    game.typeInto(box::positionX, "900");
    game.typeInto(box::positionY, "800");
    game.typeInto(box::sizeX, "400");
    game.typeInto(box::sizeY, "50");
    game.click(box::addDynamic);
    game.typeInto(box::positionX, "1000");
    game.typeInto(box::positionY, "400");
    game.typeInto(box::density, "2");
    game.click(box::rotationFix);
    ASSERT_EQ(game.boxes->records.size(), 3u);

    game.clickTab(CirclesTab);
    game.click(box::setPrecreated);
    game.click(box::addDynamic);
    game.typeInto(box::positionX, "1300");
    game.typeInto(box::angle, "30");
    game.typeInto(box::friction, "0.25");

    game.clickTab(BackgroundsTab);
    game.click(bg::setPrecreated);
    game.click(bg::add);
    game.click(bg::sizeLock);
    game.typeInto(bg::sizeX, "1920");
    game.typeInto(bg::positionX, "0");

    // Snapshots are taken before saving, so what is loaded back is compared with the edited values
    // and not with itself.
    const std::vector<Saved> boxes = savedOf(*game.boxes, game.boxes->records);
    const std::vector<Saved> circles = savedOf(*game.circles, game.circles->records);
    const std::vector<Saved> backgrounds = savedOf(*game.backgrounds, {});
    // The built-in background is 960 x 540, so a width of 1920 typed with the ratio locked gives
    // 1920 * 540 / 960 = 1080.
    EXPECT_FLOAT_EQ(backgrounds[0].rect.h, 1080.0f) << "the ratio was locked";

    game.clickImportExport();
    game.importExport->gui->setTextInputText("save_path", "props.txt");
    game.click(1720.0f, 867.5f);
    ASSERT_TRUE(fs::exists("Editor/Levels/props.txt"));
    game.importExport->gui->setTextInputText("load_path", "props.txt");
    game.answer = 2;
    game.click(1720.0f, 567.5f);
    expectSame(savedOf(*game.boxes, game.boxes->records), boxes);
    expectSame(savedOf(*game.circles, game.circles->records), circles);
    expectSame(savedOf(*game.backgrounds, {}), backgrounds);

    // Test play: the crate falls onto the shelf and rests there; the box under the player
    // crumbles 31 updates after the player first touches it.
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game.editorTab, RunTab);
    int waited = 0;
    // The loop waits at most 120 ticks for the player's first contact, which sets touched.
    while (!game.boxes->records[0].touched && waited < 120) {
        game.tick();
        ++waited;
    }
    ASSERT_TRUE(game.boxes->records[0].touched) << "the player never landed on the box";
    game.ticks(30);
    EXPECT_FALSE(game.boxes->records[0].destroyed);
    // Physics squares are named "b_" plus the box key, so "b_0" is box 0 and "b_2" below is the
    // crate.
    EXPECT_NE(game.physics->findSquare("b_0"), nullptr);
    game.tick();
    EXPECT_TRUE(game.boxes->records[0].destroyed);
    EXPECT_EQ(game.physics->findSquare("b_0"), nullptr);

    // Soon after, the player falls past the fall edge and test play ends.
    game.ticks(20);
    const QM::Square* crate = game.physics->findSquare("b_2");
    ASSERT_NE(crate, nullptr);
    // 200 px high, resting on the shelf's top at 800 px.
    EXPECT_NEAR(crate->body->GetPosition().y * 100.0f, 700.0f, 2.0f);
    EXPECT_NEAR(crate->body->GetLinearVelocity().y, 0.0f, 0.05f);
    EXPECT_FALSE(game.boxes->records[2].destroyed) << "no touch delay, no crumbling";

    // Back in the editor every object is where it was edited.
    game.pressAndTick(ALLEGRO_KEY_SPACE);
    EXPECT_NE(game.editorTab, RunTab);
    expectSame(savedOf(*game.boxes, game.boxes->records), boxes);
}
