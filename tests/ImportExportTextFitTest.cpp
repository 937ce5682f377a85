#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include "EditorHarness.h"
#include "GuiTestRig.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Display.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/ScreenScale.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/TextFileManager.h"
#include "QMALengine/TextInput.h"
#include "level/ImportExport.h"
#include "level/LeftOutNotice.h"
#include "level/LevelLimits.h"

// Text that fits its field or its panel at the design size fits as the window draws it: a long
// name in the Import/Export name fields and a long "Left out" list leave no px of their letters (or
// of the list's band) on or past the frame around them, whatever the window's size.

namespace {

using testing_support::drawnPixels;
using testing_support::EditorHarness;

// Whether the px at x, y differ by more than by in any channel between two frames.
bool differs(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int ww, int x, int y, int by)
{
    const std::size_t i = static_cast<std::size_t>((y * ww + x) * 4);
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[i + c] - b[i + c]) > by)
            return true;
    return false;
}

// The columns of window px, from left to right inclusive, where what a text adds to the bare frame
// shows within rows top .. bottom and columns from .. to; count is how many px show it.
std::pair<int, int> inkColumns(const std::vector<unsigned char>& drawn, const std::vector<unsigned char>& bare,
                               int ww, int top, int bottom, int from, int to, int* count)
{
    int left = to, right = from;
    *count = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = from; x <= to; ++x)
            if (differs(drawn, bare, ww, x, y, 60)) {
                left = std::min(left, x);
                right = std::max(right, x);
                ++*count;
            }
    return {left, right};
}

// A map whose boxes and discs play cannot build, so that the panel lists them all.
void writeLeftOutMap(const std::string& path)
{
    std::ofstream map(path, std::ios::binary | std::ios::trunc);
    map << "PLY 300 800\nCAM -700 -700 3700 1900\nG 3000 775\nSF -700 950 4000 950\nSF 100 900 100.1 900 300 900\n";
    for (int i = 0; i < 6; ++i)
        map << "B Editor/Boxes/Vokra/block1.png 1 " << 600 + i * 150 << " 500 100 100 0 5000000 0.5 0 -1\n";
    for (int i = 0; i < 6; ++i)
        map << "C Editor/Circles/Vokra/level1circle.png 1 " << 600 + i * 150 << " 300 50 50 0 1 500 0 -1\n";
    for (int i = 0; i < 3; ++i) {
        map << "B Editor/Boxes/Vokra/block1.png 1 9000000 500 100 100 0 1 0.5 0 -1\n";
        map << "B Editor/Boxes/Vokra/block1.png 1 700 500 0 0 0 1 0.5 0 -1\n";
        map << "C Editor/Circles/Vokra/level1circle.png 1 -9000000 300 50 50 0 1 0.5 0 -1\n";
        map << "C Editor/Circles/Vokra/level1circle.png 1 700 300 0 0 0 1 0.5 0 -1\n";
    }
}

// A map that leaves out five kinds: dialogs and lights past the level's limits, a ground point
// too close to the one before it, boxes beyond the world range, without area or of a density out of
// range, and a disc of a friction out of range.
void writeFiveKindsMap(const std::string& path)
{
    std::ofstream map(path, std::ios::binary | std::ios::trunc);
    map << "PLY 300 800\nCAM -700 -700 3700 1900\nG 3000 775\nSF -700 950 4000 950\nSF 100 900 100.1 900 300 900\n";
    for (int i = 0; i < LevelLimits::maxDialogs + 60; ++i)
        map << "D 750 600 100 350 20 15 Welcome Hi -1\n";
    for (int i = 0; i < 250; ++i)
        map << "L 600 300 1 0 0 400 1 -1 0 0 1\n";
    for (int i = 0; i < 12; ++i)
        map << "B Editor/Boxes/Vokra/block1.png 1 9000000 500 100 100 0 1 0.5 0 -1\n";
    for (int i = 0; i < 3; ++i)
        map << "B Editor/Boxes/Vokra/block1.png 1 700 500 0 0 0 1 0.5 0 -1\n";
    for (int i = 0; i < 2; ++i)
        map << "B Editor/Boxes/Vokra/block1.png 1 " << 600 + i * 150 << " 500 100 100 0 5000000 0.5 0 -1\n";
    map << "C Editor/Circles/Vokra/level1circle.png 1 700 300 50 50 0 1 500 0 -1\n";
}

// The longest notice the loader can make: every kind it counts past a bound and, with reasons,
// every reason, each with a count of five figures (the 18 counts together within the million lines
// a level file may have), in plurals.
LeftOutNotice::Notice longestLeftOut(bool withReasons)
{
    const int n = static_cast<int>(QM::TextFileManager::maxLines / 18);
    std::vector<std::string> counts;
    for (const char* many : {"backgrounds", "boxes", "discs", "ground points", "cameras", "levers", "NPCs", "dialogs",
                             "lights"})
        counts.push_back(LevelLimits::counted(n, "", many));
    QM::PhysicsWorld::BodiesLeftOut bodies;
    bodies.pastWidth = bodies.beyondRange = bodies.noArea = bodies.material = n;
    QM::PhysicsWorld::GroundLeftOut ground;
    ground.unbuildable = n;
    std::vector<std::string> reasons = LeftOutNotice::groundReasons(ground);
    for (const auto& [one, many] : {std::pair<const char*, const char*>{"box", "boxes"}, {"disc", "discs"}})
        for (const std::string& reason : LeftOutNotice::bodyReasons(bodies, one, many))
            reasons.push_back(reason);
    return LeftOutNotice::make(counts, withReasons ? reasons : std::vector<std::string>());
}

// The rows of the window where a frame's px differ from the bare frame's by more than 60 (a
// text's letters, not a band) within columns from .. to; -1, -1 when none do.
std::pair<int, int> inkRows(const std::vector<unsigned char>& drawn, const std::vector<unsigned char>& bare, int ww,
                            int wh, int from, int to)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < wh; ++y)
        for (int x = from; x <= to; ++x)
            if (differs(drawn, bare, ww, x, y, 60)) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    return {top, bottom};
}

} // namespace

// Long lower-case names, 30 characters as the fields take at most, that fit a field at the design
// size: drawn at the window's size, every px of them lies inside the field's frame.
TEST(ImportExportTextFit, LongNamesStayInsideTheNameFieldsFrames)
{
    EditorHarness game("name-field-fit");
    game.enterEditor();
    game.ticks(2);
    QM::GUISystem& gui = *game.importExport->gui;
    const int ww = game.display->windowWidth;
    const char* const names[] = {"abcdefghijklmnopqrstuvwxyz.txt", "mapofthelowerhallwaywithboxes1",
                                 "nxcnxzaibbfiieesxsnndlspkg.txt", "ixadsqzgstvhsxnqspjdherptl.txt",
                                 "iwlcqkfvm_cvvutttmdrrjfaru.txt"};
    for (const char* key : {"load_path", "save_path"})
        for (const char* name : names) {
            // Fully shown, as while it is typed into.
            gui.setTextInputAlpha(key, 1.0f);
            gui.setTextInputText(key, "");
            const std::vector<unsigned char> bare = drawnPixels(game);
            gui.setTextInputText(key, name);
            const std::vector<unsigned char> drawn = drawnPixels(game);
            const QM::Rect design = *gui.bitmaps.get(std::string(key) + "_ti")->destination;
            const QM::TextInput& input = *gui.getTextInput(key);
            // At the design size it fits inside the frame (3 of the picture's 300 px on either side,
            // the picture drawn design.w wide) at the size the field fits it to.
            const int designSize = game.fonts->fittingSize(input.fontKey, input.sizeIndex, name, design.w);
            ASSERT_LE(static_cast<float>(al_get_text_width(game.fonts->get(input.fontKey, designSize), name)),
                      design.w * (1.0f - 6.0f / 300.0f))
                << name;
            const QM::ScreenScale::Pixels field = QM::ScreenScale::of(game.renderContext).pixels(design);
            // The frame: the px of the field's middle row, from either end, until its inside.
            const int middle = field.y + field.h / 2;
            const std::size_t inside = static_cast<std::size_t>((middle * ww + field.x + field.w / 2) * 4);
            const auto isInside = [&](int x) {
                const std::size_t i = static_cast<std::size_t>((middle * ww + x) * 4);
                for (int c = 0; c < 3; ++c)
                    if (std::abs(bare[i + c] - bare[inside + c]) > 12)
                        return false;
                return true;
            };
            int innerLeft = field.x, innerRight = field.x + field.w - 1;
            while (innerLeft < innerRight && !isInside(innerLeft))
                ++innerLeft;
            while (innerRight > innerLeft && !isInside(innerRight))
                --innerRight;
            ASSERT_GT(innerLeft, field.x) << "the field has no frame to measure";
            ASSERT_LT(innerRight, field.x + field.w - 1) << "the field has no frame to measure";

            int count = 0;
            const auto [left, right] = inkColumns(drawn, bare, ww, field.y, field.y + field.h - 1, 0, ww - 1, &count);
            ASSERT_GT(count, 50) << key << " \"" << name << "\" does not show";
            EXPECT_GE(left, innerLeft) << key << " \"" << name << "\" reaches the frame's left side";
            EXPECT_LE(right, innerRight) << key << " \"" << name << "\" reaches the frame's right side";
            gui.setTextInputText(key, "");
        }
}

// The list of what a map left out wraps inside the panel: its letters and its band stay clear of
// the panel's border on the left and of the window's edge on the right, for a map's list and for
// the longest list the loader can make.
TEST(ImportExportTextFit, ALongLeftOutListStaysInsideThePanel)
{
    EditorHarness game("left-out-fit");
    writeLeftOutMap(game.dataDir + "/Editor/Levels/lost.txt");
    game.enterEditor();
    game.ticks(2);
    QM::GUISystem& gui = *game.importExport->gui;
    const int ww = game.display->windowWidth, wh = game.display->windowHeight;
    const std::vector<unsigned char> bare = drawnPixels(game);
    game.loadMap("lost.txt");
    game.ticks(2);
    const std::string list = gui.getTextLabel("left_out")->text;
    ASSERT_GT(list.size(), 160u) << "the map left too little out to wrap: " << list;
    // The heading's label with it; none of the rest of the panel changes in the rows of the list.
    gui.setTextLabelText("left_out_info", "");

    // The panel's border: its left 6 of its 400 design px, less the window column it shares with
    // the view where the panel does not start on a whole px.
    const QM::ScreenScale screen = QM::ScreenScale::of(game.renderContext);
    const QM::ScreenScale::Pixels panel = screen.pixels(QM::Rect(1520.0f, 0.0f, 400.0f, 1080.0f));
    QM::ScreenScale::Pixels border = screen.pixels(QM::Rect(1520.0f, 0.0f, 6.0f, 1080.0f));
    if (1520.0f * static_cast<float>(ww) / 1920.0f > static_cast<float>(border.x)) {
        ++border.x;
        --border.w;
    }
    for (const std::string& text : {list, longestLeftOut(true).list}) {
        SCOPED_TRACE(text);
        gui.setTextLabelText("left_out", text);
        const std::vector<unsigned char> drawn = drawnPixels(game);
        const QM::Rect layer = *gui.bitmaps.get("left_out_tl_t")->destination;
        const QM::ScreenScale::Pixels rows = screen.pixels(layer);
        const int top = std::max(0, rows.y), bottom = std::min(wh - 1, rows.y + rows.h - 1);
        // The map draws in the view left of the panel: only the panel's own columns are read.
        int count = 0;
        const auto [left, right] = inkColumns(drawn, bare, ww, top, bottom, border.x, ww - 1, &count);
        ASSERT_GT(count, 200) << "the list does not show";
        EXPECT_GE(left, border.x + border.w) << "the list's letters reach the panel's border";
        // A column clear of letters at the window's edge: none is cut there.
        EXPECT_LT(right, panel.x + panel.w - 1) << "the list's letters reach the window's edge";
        // Neither the letters nor the band behind them change a px of the border.
        int covered = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = border.x; x < border.x + border.w; ++x)
                covered += differs(drawn, bare, ww, x, y, 12) ? 1 : 0;
        EXPECT_EQ(covered, 0) << "the list or its band covers the panel's border";
    }
}

// A list long enough to wrap onto several lines leaves every px of the heading above it as it is
// without the list, and its own letters lie below the heading's and above the window's foot: a map
// leaving out five kinds, and the longest notices the loader can make, with reasons ("Left out:")
// and of count bounds alone (the longer heading).
TEST(ImportExportTextFit, ALongLeftOutListLeavesItsHeadingWholeAbove)
{
    EditorHarness game("left-out-heading");
    writeFiveKindsMap(game.dataDir + "/Editor/Levels/five.txt");
    game.enterEditor();
    game.loadMap("five.txt");
    game.ticks(2);
    QM::GUISystem& gui = *game.importExport->gui;
    LeftOutNotice::Notice five;
    five.heading = gui.getTextLabel("left_out_info")->text;
    five.list = gui.getTextLabel("left_out")->text;
    ASSERT_EQ(five.heading, "Left out:");
    for (const char* kind : {"dialogs", "lights", "ground point", "boxes", "disc"})
        ASSERT_NE(five.list.find(kind), std::string::npos) << kind << " is not named: " << five.list;
    const int ww = game.display->windowWidth, wh = game.display->windowHeight;
    const QM::ScreenScale screen = QM::ScreenScale::of(game.renderContext);
    const QM::ScreenScale::Pixels panel = screen.pixels(QM::Rect(1520.0f, 0.0f, 400.0f, 1080.0f));
    const int right = std::min(ww - 1, panel.x + panel.w - 1);
    gui.setTextLabelText("left_out", "");
    gui.setTextLabelText("left_out_info", "");
    const std::vector<unsigned char> bare = drawnPixels(game);

    for (const LeftOutNotice::Notice& notice : {five, longestLeftOut(true), longestLeftOut(false)}) {
        SCOPED_TRACE(notice.line());
        // The heading's letters: where the heading alone differs from the panel without it.
        gui.setTextLabelText("left_out", "");
        gui.setTextLabelText("left_out_info", notice.heading);
        const std::vector<unsigned char> heading = drawnPixels(game);
        const auto [headingTop, headingBottom] = inkRows(heading, bare, ww, wh, panel.x, right);
        ASSERT_GE(headingTop, 0) << "the heading does not show";

        gui.setTextLabelText("left_out", notice.list);
        const std::vector<unsigned char> both = drawnPixels(game);
        int letters = 0, covered = 0;
        for (int y = headingTop; y <= headingBottom; ++y)
            for (int x = panel.x; x <= right; ++x)
                if (differs(heading, bare, ww, x, y, 60)) {
                    ++letters;
                    covered += differs(both, heading, ww, x, y, 12) ? 1 : 0;
                }
        ASSERT_GT(letters, 30) << "the heading does not show";
        EXPECT_EQ(covered, 0) << "the list or its band covers " << covered << " of the heading's " << letters
                              << " px";
        // The list's own letters, drawn without the heading: below the heading's, above the foot.
        gui.setTextLabelText("left_out_info", "");
        const std::vector<unsigned char> listOnly = drawnPixels(game);
        const auto [listTop, listBottom] = inkRows(listOnly, bare, ww, wh, panel.x, right);
        ASSERT_GE(listTop, 0) << "the list does not show";
        EXPECT_GT(listTop, headingBottom) << "the list's letters reach up beside the heading's";
        EXPECT_LT(listBottom, wh - 1) << "the list's last line is cut at the window's foot";
    }
}
