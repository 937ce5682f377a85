#pragma once

#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include "QMALengine/ExtBitmap.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/TextLabel.h"
#include "GameHarness.h"
#include "GuiTestRig.h"
#include "level/ImportExport.h"

namespace testing_support {

// The real game entered into the editor from the main menu, with the save prompt answered by the
// test (never a box) and the toolbar's buttons by their places in the design space.
class EditorHarness : public GameHarness {
public:
    explicit EditorHarness(const std::string& name) : GameHarness(name)
    {
        importExport->askYesNo = [this](const std::string& title, const std::string& heading) {
            ++questions;
            lastQuestion = title + " / " + heading;
            return answer;
        };
    }

    // Main menu, "Create level", then the editor's first update with its entry.
    void enterEditor()
    {
        tick();
        click(672, 630);
        tick();
    }
    // A left click that the next tick sees; the mouse then rests over the editing area.
    void click(float x, float y)
    {
        clickDesign(x, y);
        tick();
        releaseMouse();
        mouseAtDesign(700, 600);
    }
    // The toolbar's object tab buttons, 0 to 10, wherever their row is.
    void clickTab(int tab)
    {
        if (tab < 6)
            click(76.0f + tab * (1454.0f / 6.0f) + 100.0f, 40.0f);
        else
            click(78.5f + (tab - 6) * 290.8f + 130.0f, 40.0f);
    }
    void clickChangeRow() { click(36, 40); }
    void clickBack() { click(36, 95); }
    void clickRun() { click(1620, 40); }
    void clickImportExport() { click(1820, 40); }
    // 0 surfaces, 1 lights, 2 area, 3 fall edge.
    void clickToggle(int k) { click(76.0f + k * 290.8f + 135.0f, 95.0f); }
    void clickRunControl() { click(1720, 225); }
    void pressAndTick(int keycode)
    {
        press(keycode);
        tick();
    }

    bool shown(const std::string& key) { return gui->sprites.get(key)->visible; }
    float alpha(const std::string& key) { return gui->sprites.get(key)->alpha; }

    // A map of the maps folder started as the level select starts a typed name.
    void playMap(const std::string& name)
    {
        const std::string path = dataDir + "/Editor/Levels/" + name;
        levelIndex = -1;
        levelPath = path;
        startLevel(path);
        screen = Ingame;
    }
    // The editor's LOAD of a map by its name, on the Import/Export panel.
    void loadMap(const std::string& name)
    {
        importExport->gui->setTextInputText("load_path", name);
        click(1720, 567.5f);
    }

    int questions = 0;
    // 1 Yes, anything else No.
    int answer = 2;
    std::string lastQuestion;
};

// The window's px of one frame as the game draws it over black (or another colour), 8-bit RGBA rows.
inline std::vector<unsigned char> drawnPixels(EditorHarness& game, ALLEGRO_COLOR under = al_map_rgba_f(0, 0, 0, 1))
{
    al_set_target_backbuffer(game.display->display);
    al_clear_to_color(under);
    game.draw();
    std::vector<unsigned char> picture = gui_test::pixels(al_get_backbuffer(game.display->display));
    al_flip_display();
    return picture;
}

// A label's text while it shows; empty while hidden.
inline std::string visibleText(const QM::GUISystem& gui, const std::string& key)
{
    const QM::TextLabel* label = gui.getTextLabel(key);
    return label->visible ? label->text : std::string();
}

} // namespace testing_support
