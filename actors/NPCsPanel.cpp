// The NPC tab of the level editor: its side panel, picking and dragging NPCs in the view, and
// their still pictures outside a run.

#include "actors/NPCs.h"

#include <algorithm>
#include <cmath>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Color.h"
#include "QMALengine/Display.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/Utilities.h"
#include "level/LevelFormat.h"
#include "level/PanelNumber.h"

namespace {

constexpr float restAlpha = 0.7f;
// One design pixel in world px per world px of view width (1 / 1920) and height (1 / 1080).
constexpr float perDesignX = 0.00052083336f;
constexpr float perDesignY = 0.00092592591f;
// An NPC's rectangle, world px.
constexpr float npcWidth = 200.0f;
constexpr float npcHeight = 300.0f;

const QM::Color white(1.0f, 1.0f, 1.0f, 1.0f);
const QM::Margins noMargins{0.0f, 0.0f, 0.0f, 0.0f};

enum class Kind { Button, Label, ImageLabel, Input };

// A widget by its centre: x as a fraction of the panel width, y on one of the panel's 13 rows.
// Sizes in design units, or a share of the panel width when w is 0.
struct Widget {
    const char* key;
    Kind kind;
    const char* text;
    float column;
    int row;
    float w;
    float widthShare;
    float h;
    int sizeIndex;
};

// In creation order.
const Widget widgets[] = {
    {"select", Kind::Input, "", 0.5f, 2, 150.0f, 0.0f, 50.0f, 12},
    {"add", Kind::Button, "", 0.5f, 1, 350.0f, 0.0f, 50.0f, 12},
    {"remove", Kind::Button, "", 0.5f, 3, 350.0f, 0.0f, 50.0f, 12},
    {"left", Kind::Button, "", 1.0f / 6.0f, 2, 80.0f, 0.0f, 50.0f, 12},
    {"right", Kind::Button, "", 5.0f / 6.0f, 2, 80.0f, 0.0f, 50.0f, 12},
    {"type", Kind::Label, "Type", 0.5f, 5, 0.0f, 1.0f, 40.0f, 10},
    {"type_select", Kind::ImageLabel, "0", 0.5f, 6, 150.0f, 0.0f, 50.0f, 10},
    {"type_left", Kind::Button, "", 1.0f / 6.0f, 6, 80.0f, 0.0f, 50.0f, 12},
    {"type_right", Kind::Button, "", 5.0f / 6.0f, 6, 80.0f, 0.0f, 50.0f, 12},
    {"position_text", Kind::Label, "Position", 0.5f, 8, 0.0f, 1.0f, 40.0f, 10},
    {"position_reset", Kind::Button, "", 1.0f / 6.0f, 8, 0.0f, 2.0f / 7.0f, 40.0f, 12},
    {"position_x_text", Kind::Label, "X", 1.0f / 14.0f, 9, 0.0f, 1.0f, 40.0f, 10},
    {"position_x", Kind::Input, "0.0", 4.0f / 7.0f, 9, 0.0f, 6.0f / 7.0f, 50.0f, 8},
    {"position_y_text", Kind::Label, "Y", 1.0f / 14.0f, 10, 0.0f, 1.0f, 40.0f, 10},
    {"position_y", Kind::Input, "0.0", 4.0f / 7.0f, 10, 0.0f, 6.0f / 7.0f, 50.0f, 8},
    {"invert", Kind::Button, "", 0.5f, 11, 350.0f, 0.0f, 50.0f, 12},
};

// Hidden, shown and drawn in this order.
const char* const panelOrder[] = {"add",           "select",         "left",           "right",
                                  "remove",        "type",           "type_select",    "type_left",
                                  "type_right",    "position_reset", "position_text",  "position_x_text",
                                  "position_x",    "position_y_text", "position_y",    "invert"};

Kind kindOf(const std::string& key)
{
    for (const Widget& w : widgets)
        if (key == w.key)
            return w.kind;
    return Kind::Label;
}

// The 1 x 1 px square at m meets the NPC standing at (x, y); touching counts.
bool npcHolds(const NPCRecord& n, QM::Vec2 m)
{
    return std::fabs(n.x + npcWidth / 2.0f - (m.x + 0.5f)) <= npcWidth / 2.0f + 0.5f &&
           std::fabs(n.y + npcHeight / 2.0f - (m.y + 0.5f)) <= npcHeight / 2.0f + 0.5f;
}

} // namespace

void NPCs::buildPanel(float* focus, const QM::Rect& panel)
{
    LevelModule::buildPanel(focus, panel);
    // The game loads the looks at start-up; a module built on its own loads them here.
    if (typeKeys.empty())
        loadAssets();
    // Outlines 3 design px thick at every zoom.
    lineWidth = 3.0f;
    gui->setNextButtonsFont("font", 12, white);
    const QM::Rect& p = panelRect;
    separators = {0.0f};
    for (const Widget& w : widgets) {
        const float y = p.y + static_cast<float>(w.row) * p.h / 13.0f + 25.0f;
        const float width = w.w > 0.0f ? w.w : p.w * w.widthShare;
        const QM::Rect rect(p.x + p.w * w.column, y, width, w.h);
        const std::string key = w.key;
        if (w.kind == Kind::Button) {
            const char* image = (key == "left" || key == "right") ? "arrow_right" : "button_g";
            gui->createButton(bitmaps->get(image), rect, key, true)
                .setOnHoverEnter([this](const std::string& k) { gui->fadeTo(k, 1.0f); })
                .setOnHoverLeave([this](const std::string& k) { gui->fadeTo(k, restAlpha); })
                .setOnClick([this](const std::string& k) { onPanelClick(k); });
            if (key == "left")
                gui->sprites.setFlip("left", true, false);
        } else if (w.kind == Kind::Label) {
            gui->createTextLabel(rect, "font", w.sizeIndex, white, w.text, key, noMargins);
        } else if (w.kind == Kind::ImageLabel) {
            gui->createImageTextLabel(rect, "font", white, w.text, bitmaps->get("button"), key, noMargins);
        } else {
            gui->createTextInput(rect, 1, key == "select" ? 6 : 10, "font", w.sizeIndex, white, bitmaps->get("button"),
                                 key, true, w.text, true, noMargins)
                .setOnClick([this](const std::string& k) { onInputClick(k); })
                .setOnHoverLeave([this](const std::string& k) { onInputEnter(k); });
        }
        // Lines under the stepping rows and the look rows.
        if (key == "right")
            separators.push_back(p.h * 4.5f / 13.0f);
        else if (key == "type_right")
            separators.push_back(p.h * 7.5f / 13.0f);
    }
    gui->setButtonText("add", "ADD", 1);
    gui->setTextInputText("select", "1");
    gui->setButtonText("remove", "REMOVE", 1);
    gui->setButtonTextStyle("position_reset", "font", 8, white);
    gui->setButtonText("position_reset", "RESET", 1);
    gui->setButtonText("type_left", "<<", 1);
    gui->setButtonText("type_right", ">>", 1);
    gui->setButtonText("invert", "INVERT", 1);
    for (const char* key : {"add", "remove", "left", "right", "position_reset", "type_left", "type_right", "invert"})
        gui->setAlpha(key, restAlpha);
    gui->setTextInputAlpha("select", restAlpha);
    hidePanel();
    showPanel();
}

void NPCs::showPanel()
{
    panelVisible = true;
    dragging = false;
    grabOffset = QM::Vec2(0.0f, 0.0f);
    setPanelWidgetsVisible(true);
    refreshPanel();
}

void NPCs::hidePanel()
{
    panelVisible = false;
    setPanelWidgetsVisible(false);
    refreshPanel();
}

void NPCs::setPanelWidgetsVisible(bool visible)
{
    // Before the editor is built there are no widgets.
    if (separators.empty())
        return;
    for (const char* key : panelOrder) {
        switch (kindOf(key)) {
        case Kind::Button:
            gui->setVisible(key, visible);
            break;
        case Kind::Label:
        case Kind::ImageLabel:
            gui->setTextLabelVisible(key, visible);
            break;
        case Kind::Input:
            gui->setTextInputVisible(key, visible);
            break;
        }
    }
}

void NPCs::refreshPanel()
{
    if (separators.empty())
        return;
    gui->setTextInputText("select", std::to_string(selected + 1));
    for (const char* key : {"select", "position_x", "position_y"}) {
        gui->getTextInput(key)->focused = false;
        gui->setTextInputAlpha(key, restAlpha);
    }
    if (!hasSelection()) {
        gui->setTextInputText("position_x", "0.00");
        gui->setTextInputText("position_y", "0.00");
        gui->setTextLabelText("type_select", "0");
        return;
    }
    const NPCRecord& n = records[static_cast<std::size_t>(selected)];
    gui->setTextInputText("position_x", PanelNumber::format(n.x));
    gui->setTextInputText("position_y", PanelNumber::format(n.y));
    gui->setTextLabelText("type_select", std::to_string(n.type));
}

void NPCs::drawPanel() const
{
    if (separators.empty())
        return;
    if (panelVisible) {
        // Design units to world px under the editor camera.
        const float sx = camera->viewWidth * perDesignX, sy = camera->viewHeight * perDesignY;
        for (float s : separators) {
            const float y = camera->y + (panelRect.y + s) * sy;
            renderContext->drawLine(QM::Vec2(camera->x + panelRect.x * sx, y),
                                    QM::Vec2(camera->x + (panelRect.x + panelRect.w) * sx, y),
                                    QM::Color(0.4f, 0.4f, 0.4f, 1.0f), 2.0f * sx);
        }
    }
    // Each draw shows its widget only while it is visible.
    for (const char* key : panelOrder) {
        switch (kindOf(key)) {
        case Kind::Button:
            gui->sprites.draw(key);
            break;
        case Kind::Label:
        case Kind::ImageLabel:
            gui->drawTextLabel(key);
            break;
        case Kind::Input:
            gui->drawTextInput(key);
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Editing in the view

QM::Vec2 NPCs::worldMouse() const
{
    return camera->windowToWorld(QM::Vec2(static_cast<float>(input->mouse.x), static_cast<float>(input->mouse.y)),
                                 services.display->windowWidth, services.display->windowHeight);
}

bool NPCs::hasSelection() const
{
    return !records.empty() && selected >= 0 && selected < static_cast<int>(records.size());
}

void NPCs::focusOnSelected()
{
    const NPCRecord& n = records[static_cast<std::size_t>(selected)];
    if (cameraFocus) {
        cameraFocus[0] = n.x + npcWidth / 2.0f;
        cameraFocus[1] = n.y + npcHeight / 2.0f;
    }
}

void NPCs::handleInput(bool overPanel)
{
    const QM::Vec2 m = worldMouse();
    if (input->keyPressed[ALLEGRO_KEY_C] && hasSelection())
        focusOnSelected();
    if (input->keyPressed[ALLEGRO_KEY_Q])
        selectPrevious();
    if (input->keyPressed[ALLEGRO_KEY_E])
        selectNext();
    if (input->keyPressed[ALLEGRO_KEY_DELETE] && !isTyping() && hasSelection())
        removeSelected();
    if (!al_mouse_button_down(&input->mouse, 1))
        dragging = false;
    // A drag pauses while the mouse is over the panel or the toolbar.
    if (overPanel)
        return;
    if (input->mousePressed[1]) {
        if (input->keyDown(ALLEGRO_KEY_LCTRL) && hasSelection()) {
            duplicateSelected();
        } else {
            int chosen = static_cast<int>(records.size());
            if (hasSelection() && npcHolds(records[static_cast<std::size_t>(selected)], m)) {
                chosen = selected;
            } else {
                for (std::size_t i = 0; i < records.size(); ++i)
                    if (npcHolds(records[i], m)) {
                        chosen = static_cast<int>(i);
                        break;
                    }
            }
            selected = chosen;
            if (hasSelection()) {
                const NPCRecord& n = records[static_cast<std::size_t>(selected)];
                dragging = true;
                grabOffset = QM::Vec2(m.x - n.x, m.y - n.y);
            }
        }
        refreshPanel();
    }
    if (!hasSelection() || !dragging)
        return;
    NPCRecord& n = records[static_cast<std::size_t>(selected)];
    const QM::Vec2 moved(m.x - grabOffset.x, m.y - grabOffset.y);
    if (moved.x != n.x || moved.y != n.y) {
        n.x = moved.x;
        n.y = moved.y;
        gui->setTextInputText("position_x", PanelNumber::format(n.x));
        gui->setTextInputText("position_y", PanelNumber::format(n.y));
    }
}

void NPCs::drawObjects() const
{
    for (const NPCRecord& n : records) {
        // A look the editor cannot show (from a level file) is left out rather than read past the list.
        if (n.type < 0 || static_cast<std::size_t>(n.type) >= typeKeys.size())
            continue;
        const std::string& look = typeKeys[static_cast<std::size_t>(n.type)];
        // Mirrored: drawn from the right edge leftwards into the same rectangle.
        bitmaps->draw(look, n.invert ? QM::Rect(n.x + npcWidth, n.y, -npcWidth, npcHeight)
                                     : QM::Rect(n.x, n.y, npcWidth, npcHeight));
    }
}

void NPCs::drawHandles(QM::Vec2) const
{
    if (!hasSelection())
        return;
    const NPCRecord& n = records[static_cast<std::size_t>(selected)];
    if (!renderContext->isVisible(n.x + npcWidth / 2.0f, n.y + npcHeight / 2.0f, npcWidth / 2.0f, npcHeight / 2.0f))
        return;
    const QM::Color colour =
        npcHolds(n, worldMouse()) ? QM::Color(0.0f, 1.0f, 0.0f, 1.0f) : QM::Color(0.0f, 0.7f, 0.0f, 1.0f);
    al_draw_rectangle(n.x, n.y, n.x + npcWidth, n.y + npcHeight, colour.toAllegro(),
                      lineWidth * camera->viewWidth * perDesignX);
}

void NPCs::duplicateSelected()
{
    if (!hasSelection())
        return;
    const NPCRecord n = records[static_cast<std::size_t>(selected)];
    const QM::Vec2 m = worldMouse();
    add(n.type, n.invert, m.x - npcWidth / 2.0f, m.y - npcHeight / 2.0f);
}

void NPCs::selectNext()
{
    if (selected < static_cast<int>(records.size()))
        ++selected;
    if (hasSelection())
        focusOnSelected();
    gui->setTextInputText("select", std::to_string(selected + 1));
    refreshPanel();
}

void NPCs::selectPrevious()
{
    if (selected > 0)
        --selected;
    if (hasSelection())
        focusOnSelected();
    gui->setTextInputText("select", std::to_string(selected + 1));
    refreshPanel();
}

void NPCs::removeSelected()
{
    records.erase(records.begin() + selected);
    if (selected > 0)
        --selected;
    gui->setTextInputText("select", std::to_string(selected + 1));
    refreshPanel();
}

bool NPCs::isTyping() const
{
    for (const std::string& key : gui->inputs.keys())
        if (gui->inputs.find(key)->focused)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Widget actions

void NPCs::onPanelClick(const std::string& key)
{
    const int lastLook = static_cast<int>(typeKeys.size()) - 1;
    if (key == "add") {
        const float cx = camera->x + camera->viewWidth / 2.0f - camera->viewWidth / 1920.0f * panelRect.w / 2.0f;
        const float cy = camera->y + camera->viewHeight / 2.0f + camera->viewHeight / 1080.0f * panelRect.y / 2.0f;
        add(0, false, cx - npcWidth / 2.0f, cy - npcHeight / 2.0f);
        selected = static_cast<int>(records.size()) - 1;
        gui->setTextInputText("select", std::to_string(selected + 1));
        refreshPanel();
    } else if (key == "remove") {
        if (hasSelection())
            removeSelected();
    } else if (key == "left") {
        selectPrevious();
    } else if (key == "right") {
        selectNext();
    } else if (key == "type_left" || key == "type_right") {
        // Only the four looks can be chosen; a look from outside them comes back into range.
        if (hasSelection()) {
            int& type = records[static_cast<std::size_t>(selected)].type;
            if (key == "type_left" && type > 0)
                type = std::min(type - 1, lastLook);
            else if (key == "type_right" && type < lastLook)
                type = std::max(type + 1, 0);
        }
        refreshPanel();
    } else if (key == "position_reset") {
        if (hasSelection()) {
            records[static_cast<std::size_t>(selected)].x = 0.0f;
            records[static_cast<std::size_t>(selected)].y = 0.0f;
            refreshPanel();
        }
    } else if (key == "invert") {
        if (hasSelection())
            records[static_cast<std::size_t>(selected)].invert = !records[static_cast<std::size_t>(selected)].invert;
        refreshPanel();
    }
}

void NPCs::onInputClick(const std::string& key)
{
    QM::TextInput* field = gui->getTextInput(key);
    if (key == "select") {
        if (field->focused) {
            commitSelect();
            return;
        }
        refreshPanel();
        field->focused = true;
        gui->setTextInputAlpha(key, 1.0f);
        gui->setTextInputText(key, "");
        return;
    }
    if (!hasSelection())
        return;
    if (field->focused) {
        commitPosition(key);
        refreshPanel();
        return;
    }
    refreshPanel();
    field->focused = true;
    gui->setTextInputAlpha(key, 1.0f);
}

void NPCs::onInputEnter(const std::string& key)
{
    if (key == "select") {
        commitSelect();
        return;
    }
    if (hasSelection())
        commitPosition(key);
    refreshPanel();
}

void NPCs::commitSelect()
{
    int n = 1;
    const std::string text = gui->getTextInputText("select");
    const std::size_t start = text.find_first_not_of(' ');
    if (!QM::isInteger(text) || start == std::string::npos || !LevelFormat::readInt(text.substr(start), n))
        n = 1;
    const int count = static_cast<int>(records.size());
    selected = n <= 0 ? 0 : (n > count ? count : n - 1);
    if (hasSelection())
        focusOnSelected();
    refreshPanel();
}

void NPCs::commitPosition(const std::string& key)
{
    float v = 0.0f;
    if (PanelNumber::read(gui->getTextInputText(key), v) != PanelNumber::Reading::Number)
        return;
    NPCRecord& n = records[static_cast<std::size_t>(selected)];
    (key == "position_x" ? n.x : n.y) = v;
}
