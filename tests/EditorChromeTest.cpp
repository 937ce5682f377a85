#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <allegro5/allegro.h>

#include "EditorHarness.h"
#include "GuiTestRig.h"
#include "QMALengine/Bitmap.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/ExtBitmap.h"
#include "QMALengine/GUISystem.h"
#include "actors/Dialogs.h"
#include "game/EditorToolbar.h"
#include "level/LevelModule.h"

// The editor's chrome as the real game builds it: no side-panel widget under a separator line,
// captions clear of their buttons' rims, and the toolbar's captions no wider than their buttons.
namespace {

using testing_support::EditorHarness;

// A side panel as the game keeps it: where it lies, its lines and its widgets.
struct Panel {
    std::string name;
    const QM::Rect& rect;
    const std::vector<float>& separators;
    const QM::GUISystem& gui;
};

std::vector<Panel> panelsOf(EditorHarness& game)
{
    std::vector<Panel> panels;
    panels.push_back({"import/export", game.importExport->panelRect, game.importExport->separators,
                      *game.importExport->gui});
    for (const auto& module : game.modules)
        panels.push_back({std::string("tab ") + std::to_string(panels.size() - 1), module->panelRect,
                          module->separators, *module->gui});
    return panels;
}

// Every widget rectangle of a GUI (top-left, design units), by key.
std::vector<std::pair<std::string, QM::Rect>> widgetRects(const QM::GUISystem& gui)
{
    std::vector<std::pair<std::string, QM::Rect>> rects;
    for (const auto& entry : gui.buttons)
        rects.push_back({entry.first, *gui.sprites.getRect(entry.first)});
    for (const auto& entry : gui.inputs)
        rects.push_back({entry.first, *gui.bitmaps.get(entry.first + "_ti")->destination});
    for (const auto& entry : gui.labels)
        rects.push_back({entry.first, *gui.bitmaps.get(entry.first + "_tl")->destination});
    return rects;
}

TEST(EditorChrome, NoSeparatorLineRunsThroughAPanelWidget)
{
    EditorHarness game("chrome-separators");
    game.enterEditor();
    const std::vector<Panel> panels = panelsOf(game);
    ASSERT_EQ(panels.size(), 12u);
    int checked = 0;
    for (const Panel& panel : panels) {
        ASSERT_FALSE(panel.separators.empty()) << panel.name;
        for (const auto& [key, r] : widgetRects(panel.gui)) {
            // The dialog text viewer and anything else beside the panel meets no line.
            if (r.x + r.w <= panel.rect.x || r.x >= panel.rect.x + panel.rect.w)
                continue;
            for (float s : panel.separators) {
                const float y = panel.rect.y + s;
                EXPECT_FALSE(y > r.y && y < r.y + r.h)
                    << panel.name << ": the line at y " << y << " crosses " << key << " (y " << r.y << " to "
                    << r.y + r.h << ")";
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 200);
}

// The rows (first, last) where a button's picture differs from its captionless copy.
std::pair<int, int> captionRows(const QM::GUISystem& gui, const std::string& key)
{
    const QM::Bitmap* picture = gui.sprites.get(key)->bitmap.get();
    const std::vector<unsigned char> image = gui_test::pixels(picture->image);
    const std::vector<unsigned char> clean = gui_test::pixels(picture->cleanCopy);
    const std::size_t rowBytes = static_cast<std::size_t>(al_get_bitmap_width(picture->image)) * 4;
    int first = -1, last = -1;
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (image[i] == clean[i])
            continue;
        const int y = static_cast<int>(i / rowBytes);
        first = first < 0 ? y : first;
        last = y;
    }
    return {first, last};
}

TEST(EditorChrome, TheDialogPanelsButtonsOfOneHeightCarryTheirCaptionsAtOneHeight)
{
    EditorHarness game("chrome-dialog-captions");
    game.enterEditor();
    const QM::GUISystem& gui = *game.dialogs->gui;
    // All capitals at one size, 45 px high buttons: the same rows, clear of the darker foot rim.
    const std::pair<int, int> setTitle = captionRows(gui, "set_title");
    ASSERT_GE(setTitle.first, 0);
    for (const char* key : {"add", "remove", "set_text", "show_dialog"})
        EXPECT_EQ(captionRows(gui, key), setTitle) << key;
}

TEST(EditorChrome, EveryToolbarCaptionIsNoWiderThanItsButton)
{
    EditorHarness game("chrome-toolbar");
    game.enterEditor();
    int captions = 0;
    for (const char* key : toolbar::allKeys) {
        const QM::Button* button = game.gui->getButton(key);
        if (button->text.empty())
            continue;
        ++captions;
        // Captions are drawn in design px and scaled with their buttons, so this holds in every
        // window size.
        const int width = al_get_text_width(game.fonts->get(button->fontKey, button->sizeIndex), button->text.c_str());
        EXPECT_LE(width, static_cast<int>(game.gui->sprites.getRect(key)->w)) << key << " \"" << button->text << "\"";
    }
    EXPECT_EQ(captions, 18);
}

} // namespace
