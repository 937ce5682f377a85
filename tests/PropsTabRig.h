#pragma once

#include <string>

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmap.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "EditorHarness.h"
#include "game/EditorTab.h"
#include "props/Backgrounds.h"
#include "props/Boxes.h"
#include "props/Circles.h"

namespace testing_support {

// Widget centres of the side panel {1520, 120, 400, 960}, design units.
struct PanelPoint {
    float x, y;
};

// The box and circle panel: twenty rows 48 apart from y 142.5.
namespace propPanel {
const PanelPoint setPrecreated{1870.0f, 142.5f};
const PanelPoint setPath{1570.0f, 190.5f};
const PanelPoint path{1770.0f, 190.5f};
const PanelPoint addStatic{1620.0f, 286.5f};
const PanelPoint addDynamic{1820.0f, 286.5f};
const PanelPoint left{1586.67f, 334.5f};
const PanelPoint select{1690.0f, 334.5f};
const PanelPoint isDynamic{1773.33f, 334.5f};
const PanelPoint right{1853.33f, 334.5f};
const PanelPoint remove{1720.0f, 382.5f};
const PanelPoint positionX{1748.57f, 478.5f};
const PanelPoint positionY{1748.57f, 526.5f};
const PanelPoint sizeLock{1836.67f, 574.5f};
const PanelPoint sizeX{1748.57f, 622.5f};
const PanelPoint sizeY{1748.57f, 670.5f};
const PanelPoint angle{1748.57f, 766.5f};
const PanelPoint rotationFix{1720.0f, 814.5f};
const PanelPoint density{1805.71f, 910.5f};
const PanelPoint friction{1805.71f, 958.5f};
const PanelPoint delayUse{1720.0f, 1006.5f};
const PanelPoint delay{1748.57f, 1054.5f};
} // namespace propPanel

// The background panel: seventeen rows of 960 / 17, each widget 25 below its row's top.
namespace backgroundPanel {
const PanelPoint setPrecreated{1870.0f, 145.0f};
const PanelPoint path{1770.0f, 201.47f};
const PanelPoint add{1720.0f, 314.41f};
const PanelPoint select{1720.0f, 370.88f};
const PanelPoint remove{1720.0f, 427.35f};
const PanelPoint positionX{1748.57f, 540.29f};
const PanelPoint sizeLock{1836.67f, 709.71f};
const PanelPoint sizeX{1748.57f, 766.18f};
const PanelPoint sizeY{1748.57f, 822.65f};
const PanelPoint angle{1748.57f, 992.06f};
} // namespace backgroundPanel

// The real game in its editor on the tab of boxes, circles or backgrounds, with the mouse and
// the keyboard as a designer uses them. The view starts at zoom 100 on (960, 540), so a design
// point of the editing area is the same world point.
class PropsTabRig : public EditorHarness {
public:
    explicit PropsTabRig(const std::string& name) : EditorHarness(name) {}

    void openTab(int tab)
    {
        enterEditor();
        clickChangeRow();
        clickTab(tab);
    }
    // Opens the tab and adds the second image of its built-in list (the list starts before its
    // first entry) with the ADD button at add.
    void openWithSecondBuiltIn(int tab, PanelPoint setPrecreated, PanelPoint add)
    {
        openTab(tab);
        ASSERT_TRUE(this->tab().panelVisible);
        click(setPrecreated);
        click(setPrecreated);
        click(add);
    }
    ImageObjects& tab() { return *static_cast<ImageObjects*>(modules[static_cast<std::size_t>(editorTab)].get()); }

    void click(PanelPoint p) { EditorHarness::click(p.x, p.y); }
    using EditorHarness::click;
    // Puts the input into typing, empties it, types the text and presses Enter.
    void typeInto(PanelPoint field, const std::string& text)
    {
        click(field);
        input->typed.push_back({ALLEGRO_KEY_DELETE, 0});
        for (char c : text)
            input->typed.push_back({0, static_cast<unsigned char>(c)});
        tick();
        pressAndTick(ALLEGRO_KEY_ENTER);
    }
    // Press at one world point, move to another with the button held, let go there: three updates.
    void drag(QM::Vec2 from, QM::Vec2 to)
    {
        clickDesign(from.x, from.y);
        tick();
        mouseAtDesign(to.x, to.y);
        tick();
        releaseMouse();
        tick();
    }
    // Where the game sees the mouse in the world (the window's pixels round the design point).
    QM::Vec2 mouseWorld() const
    {
        return camera->windowToWorld(QM::Vec2(static_cast<float>(input->mouse.x), static_cast<float>(input->mouse.y)),
                                     display->windowWidth, display->windowHeight);
    }

    std::string text(const std::string& key) { return tab().gui->getTextInputText(key); }
    std::string label(const std::string& key) { return tab().gui->getTextLabel(key)->text; }
    std::string caption(const std::string& key) { return tab().gui->getButton(key)->text; }
    QM::Rect rectOf(int index) { return *tab().sprites->getRect(tab().keyAt(index)); }
    float angleOf(int index) { return tab().sprites->getAngle(tab().keyAt(index)); }
};

} // namespace testing_support
