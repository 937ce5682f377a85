// The lights tab of the level editor: its side panel and what each widget does.

#include "actors/Lights.h"

#include <algorithm>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Color.h"
#include "QMALengine/Display.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/LightSystem.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/Utilities.h"
#include "level/LevelFormat.h"
#include "level/PanelNumber.h"

namespace {

constexpr float restAlpha = 0.7f;
// One design pixel in world px per world px of view width (1 / 1920) and height (1 / 1080).
constexpr float perDesignX = 0.00052083336f;
constexpr float perDesignY = 0.00092592591f;
// What ADD and the visibility RESET give: a 150 px radius, hardness 2.
constexpr float defaultIntensity = 150.0f;
constexpr float defaultHardness = 2.0f;

const QM::Color white(1.0f, 1.0f, 1.0f, 1.0f);
const QM::Margins noMargins{0.0f, 0.0f, 0.0f, 0.0f};

enum class Kind { Button, Label, Input };

// A widget by its centre: x as a fraction of the panel width, y on one of the panel's 17 rows
// (row 0 stands for the top button, 50 below the panel's top). Sizes in design units, or a share
// of the panel width when w is 0.
struct Widget {
    const char* key;
    Kind kind;
    const char* text;
    float column;
    int row;
    float w;
    float widthShare;
    float h;
    const char* image;
    int sizeIndex;
};

// In creation order.
const Widget widgets[] = {
    {"show_circles", Kind::Button, "", 0.5f, 0, 350.0f, 0.0f, 50.0f, "button_g", 12},
    {"select", Kind::Input, "", 0.5f, 3, 150.0f, 0.0f, 50.0f, "button", 12},
    {"add", Kind::Button, "", 0.5f, 2, 350.0f, 0.0f, 50.0f, "button_g", 12},
    {"remove", Kind::Button, "", 0.5f, 4, 350.0f, 0.0f, 50.0f, "button_g", 12},
    {"left", Kind::Button, "", 1.0f / 6.0f, 3, 80.0f, 0.0f, 50.0f, "arrow_right", 12},
    {"right", Kind::Button, "", 5.0f / 6.0f, 3, 80.0f, 0.0f, 50.0f, "arrow_right", 12},
    {"red_text", Kind::Label, "Red", 0.2f, 5, 0.0f, 0.25f, 40.0f, nullptr, 10},
    {"green_text", Kind::Label, "Green", 0.5f, 5, 0.0f, 0.25f, 40.0f, nullptr, 10},
    {"blue_text", Kind::Label, "Blue", 0.8f, 5, 0.0f, 0.25f, 40.0f, nullptr, 10},
    {"red", Kind::Input, "0.0", 0.15f, 6, 0.0f, 1.0f / 6.0f, 50.0f, "button", 8},
    {"green", Kind::Input, "0.0", 0.45f, 6, 0.0f, 1.0f / 6.0f, 50.0f, "button", 8},
    {"blue", Kind::Input, "0.0", 0.75f, 6, 0.0f, 1.0f / 6.0f, 50.0f, "button", 8},
    {"red_change", Kind::Button, "", 17.0f / 60.0f, 6, 0.0f, 1.0f / 11.0f, 50.0f, "button_slide", 12},
    {"green_change", Kind::Button, "", 7.0f / 12.0f, 6, 0.0f, 1.0f / 11.0f, 50.0f, "button_slide", 12},
    {"blue_change", Kind::Button, "", 53.0f / 60.0f, 6, 0.0f, 1.0f / 11.0f, 50.0f, "button_slide", 12},
    {"position_text", Kind::Label, "Position", 0.5f, 7, 0.0f, 1.0f, 40.0f, nullptr, 10},
    {"position_reset", Kind::Button, "", 1.0f / 6.0f, 7, 0.0f, 2.0f / 7.0f, 40.0f, "button_g", 12},
    {"position_x_text", Kind::Label, "X", 1.0f / 14.0f, 8, 0.0f, 1.0f, 40.0f, nullptr, 10},
    {"position_x", Kind::Input, "0.0", 4.0f / 7.0f, 8, 0.0f, 6.0f / 7.0f, 50.0f, "button", 8},
    {"position_y_text", Kind::Label, "Y", 1.0f / 14.0f, 9, 0.0f, 1.0f, 40.0f, nullptr, 10},
    {"position_y", Kind::Input, "0.0", 4.0f / 7.0f, 9, 0.0f, 6.0f / 7.0f, 50.0f, "button", 8},
    {"visibility_text", Kind::Label, "Visibility", 0.5f, 10, 0.0f, 1.0f / 3.0f, 40.0f, nullptr, 10},
    {"visibility_reset", Kind::Button, "", 1.0f / 6.0f, 10, 0.0f, 2.0f / 7.0f, 40.0f, "button_g", 12},
    {"intensity_text", Kind::Label, "INTENSITY", 3.0f / 14.0f, 11, 0.0f, 1.0f, 40.0f, nullptr, 9},
    {"intensity", Kind::Input, "0.0", 5.0f / 7.0f, 11, 0.0f, 4.0f / 7.0f, 50.0f, "button", 8},
    {"hardness_text", Kind::Label, "HARDNESS", 3.0f / 14.0f, 12, 0.0f, 1.0f, 40.0f, nullptr, 9},
    {"hardness", Kind::Input, "0.0", 5.0f / 7.0f, 12, 0.0f, 4.0f / 7.0f, 50.0f, "button", 8},
    {"delay_use", Kind::Button, "", 0.5f, 13, 350.0f, 0.0f, 50.0f, "button_g", 12},
    {"delay_on_text", Kind::Label, "ON (sec)", 3.0f / 14.0f, 14, 0.0f, 1.0f, 40.0f, nullptr, 9},
    {"delay_on", Kind::Input, "-1.00", 5.0f / 7.0f, 14, 0.0f, 4.0f / 7.0f, 50.0f, "button", 8},
    {"delay_off_text", Kind::Label, "OFF (sec)", 3.0f / 14.0f, 15, 0.0f, 1.0f, 40.0f, nullptr, 9},
    {"delay_off", Kind::Input, "-1.00", 5.0f / 7.0f, 15, 0.0f, 4.0f / 7.0f, 50.0f, "button", 8},
    {"delay_speed_text", Kind::Label, "SPEED", 0.125f, 16, 0.0f, 0.5f, 40.0f, nullptr, 9},
    {"delay_speed", Kind::Input, "0.50", 13.0f / 30.0f, 16, 0.0f, 11.0f / 30.0f, 50.0f, "button", 8},
    {"delay_first_on", Kind::Button, "", 5.0f / 6.0f, 16, 0.0f, 0.3f, 40.0f, "button_g", 12},
};

// Hidden, shown and drawn in this order.
const char* const panelOrder[] = {
    "show_circles",    "add",           "left",          "select",          "right",          "remove",
    "red_text",        "green_text",    "blue_text",     "red",             "green",          "blue",
    "red_change",      "green_change",  "blue_change",   "position_reset",  "position_text",  "position_x_text",
    "position_x",      "position_y_text", "position_y",  "visibility_reset", "visibility_text", "intensity_text",
    "intensity",       "hardness_text", "hardness",      "delay_use",       "delay_on_text",  "delay_on",
    "delay_off_text",  "delay_off",     "delay_speed_text", "delay_speed",  "delay_first_on", "light_limit",
};

// The inputs after "select", in the order the refresh takes them out of editing.
const char* const valueInputs[] = {"red",      "green",     "blue",     "position_x",  "position_y",
                                   "intensity", "hardness", "delay_on", "delay_off", "delay_speed"};

Kind kindOf(const std::string& key)
{
    if (key == "light_limit")
        return Kind::Label;
    for (const Widget& w : widgets)
        if (key == w.key)
            return w.kind;
    return Kind::Input;
}

} // namespace

void Lights::buildPanel(float* focus, const QM::Rect& panel)
{
    LevelModule::buildPanel(focus, panel);
    lightSystem->clear();
    records.clear();
    selected = 0;
    nextKey = 0;
    showInfo = true;
    baseSize = 30.0f;
    gui->setNextButtonsFont("font", 12, white);
    const QM::Rect& p = panelRect;
    const float row = p.h * (1.0f / 17.0f);
    separators = {0.0f};
    for (const Widget& w : widgets) {
        const float y = w.row == 0 ? p.y + 50.0f
                                   : (w.row == 2 ? p.y + (row + row) + 25.0f
                                                 : p.y + p.h * (static_cast<float>(w.row) / 17.0f) + 25.0f);
        const float width = w.w > 0.0f ? w.w : (w.widthShare == 2.0f / 7.0f ? static_cast<float>(p.w * (2.0 / 7.0))
                                                                             : p.w * w.widthShare);
        const QM::Rect rect(p.x + p.w * w.column, y, width, w.h);
        const std::string key = w.key;
        if (w.kind == Kind::Button) {
            gui->createButton(bitmaps->get(w.image), rect, key, true)
                .setOnHoverEnter([this](const std::string& k) { onButtonHover(k, true); })
                .setOnHoverLeave([this](const std::string& k) { onButtonHover(k, false); })
                .setOnClick([this](const std::string& k) { onPanelClick(k); });
            if (key == "left")
                gui->sprites.setFlip("left", true, false);
        } else if (w.kind == Kind::Label) {
            gui->createTextLabel(rect, "font", w.sizeIndex, white, w.text, key, noMargins);
        } else {
            gui->createTextInput(rect, 1, key == "select" ? 6 : 10, "font", w.sizeIndex, white, bitmaps->get(w.image),
                                 key, true, w.text, true, noMargins)
                .setOnClick([this](const std::string& k) { onInputClick(k); })
                .setOnHoverLeave([this](const std::string& k) { onInputEnter(k); });
        }
        // The lines part the circle switch, stepping, colour, position, visibility and blinking.
        if (key == "show_circles")
            separators.push_back(p.h * 1.66f / 17.0f);
        else if (key == "right")
            separators.push_back(p.h * 5.0f / 17.0f);
        else if (key == "blue_change")
            separators.push_back(p.h * 7.0f / 17.0f);
        else if (key == "position_y")
            separators.push_back(p.h * 10.0f / 17.0f);
        else if (key == "hardness")
            separators.push_back(p.h * 13.0f / 17.0f);
    }
    // Shown while the light system is full and the editor was refused one more light.
    gui->createTextLabel(QM::Rect(p.x + p.w / 2.0f, p.y + 94.0f, p.w, 36.0f), "font", 8,
                         QM::Color(1.0f, 0.8f, 0.2f, 1.0f),
                         "No more lights: " + std::to_string(QM::LightSystem::maxLights) + " is the most",
                         "light_limit", noMargins);

    gui->setButtonText("show_circles", "HIDE INFO", 1);
    gui->setButtonText("add", "ADD", 1);
    gui->setTextInputText("select", "1");
    gui->setButtonText("remove", "REMOVE", 1);
    for (const char* key : {"position_reset", "visibility_reset"}) {
        gui->setButtonTextStyle(key, "font", 8, white);
        gui->setButtonText(key, "RESET", 1);
    }
    gui->setButtonTextStyle("delay_use", "font", 11, white);
    gui->setButtonText("delay_use", "LIGHT DELAY: OFF", 1);
    gui->setButtonTextStyle("delay_first_on", "font", 8, white);
    gui->setButtonText("delay_first_on", "FIRST ON", 1);
    for (const char* key : {"show_circles", "add"})
        gui->setAlpha(key, restAlpha);
    gui->setTextInputAlpha("select", restAlpha);
    for (const char* key : {"remove", "left", "right", "red_change", "green_change", "blue_change", "position_reset",
                            "visibility_reset", "delay_use", "delay_first_on"})
        gui->setAlpha(key, restAlpha);
    hidePanel();
    showPanel();
}

void Lights::showPanel()
{
    panelVisible = true;
    dragging = draggingIntensity = draggingHardness = false;
    draggingRed = draggingGreen = draggingBlue = false;
    grabOffset = QM::Vec2(0.0f, 0.0f);
    setPanelWidgetsVisible(true);
}

void Lights::hidePanel()
{
    panelVisible = false;
    setPanelWidgetsVisible(false);
    refreshPanel();
}

void Lights::setPanelWidgetsVisible(bool visible)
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
            gui->setTextLabelVisible(key, visible && (std::string(key) != "light_limit" || limitNotice));
            break;
        case Kind::Input:
            gui->setTextInputVisible(key, visible);
            break;
        }
    }
}

void Lights::refreshPanel()
{
    if (separators.empty())
        return;
    gui->setTextInputText("select", std::to_string(selected + 1));
    gui->getTextInput("select")->focused = false;
    gui->setTextInputAlpha("select", restAlpha);
    for (const char* key : valueInputs)
        gui->getTextInput(key)->focused = false;
    for (const char* key : valueInputs)
        gui->setTextInputAlpha(key, restAlpha);
    gui->setButtonText("delay_use", "LIGHT DELAY: OFF", 1);
    gui->setButtonText("delay_first_on", "FIRST ON", 1);
    // The refusal notice stays until there is room again.
    if (static_cast<int>(records.size()) < QM::LightSystem::maxLights)
        limitNotice = false;
    gui->setTextLabelVisible("light_limit", panelVisible && limitNotice);
    if (!hasSelection()) {
        for (const char* key : {"red", "green", "blue", "position_x", "position_y", "intensity", "hardness"})
            gui->setTextInputText(key, "0.00");
        gui->setTextInputText("delay_on", "-1.00");
        gui->setTextInputText("delay_off", "-1.00");
        gui->setTextInputText("delay_speed", "0.50");
        return;
    }
    const LightRecord& r = records[static_cast<std::size_t>(selected)];
    const QM::Color c = lightSystem->getColor(r.key);
    const QM::Vec2 position = lightSystem->getPosition(r.key);
    gui->setTextInputText("red", PanelNumber::format(c.r));
    gui->setTextInputText("green", PanelNumber::format(c.g));
    gui->setTextInputText("blue", PanelNumber::format(c.b));
    gui->setTextInputText("position_x", PanelNumber::format(position.x));
    gui->setTextInputText("position_y", PanelNumber::format(position.y));
    gui->setTextInputText("intensity", PanelNumber::format(lightSystem->getIntensity(r.key)));
    gui->setTextInputText("hardness", PanelNumber::format(lightSystem->getHardness(r.key)));
    gui->setTextInputText("delay_on", PanelNumber::format(r.delayOn));
    gui->setTextInputText("delay_off", PanelNumber::format(r.delayOff));
    gui->setButtonText("delay_use", r.delayOn < 0.0f ? "LIGHT DELAY: OFF" : "LIGHT DELAY: ON", 1);
    gui->setTextInputText("delay_speed", PanelNumber::format(r.delaySpeed));
    if (!r.delayFirstOn)
        gui->setButtonText("delay_first_on", "FIRST OFF", 1);
}

void Lights::drawPanel() const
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
            gui->drawTextLabel(key);
            break;
        case Kind::Input:
            gui->drawTextInput(key);
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Widget actions

void Lights::onButtonHover(const std::string& key, bool entered)
{
    gui->fadeTo(key, entered ? 1.0f : restAlpha);
    const bool knob = key == "red_change" || key == "green_change" || key == "blue_change";
    if (!knob)
        return;
    const bool dragged = (key == "red_change" && draggingRed) || (key == "green_change" && draggingGreen) ||
                         (key == "blue_change" && draggingBlue);
    if (entered)
        setCursor(ALLEGRO_SYSTEM_MOUSE_CURSOR_RESIZE_N);
    else if (!dragged)
        setCursor(ALLEGRO_SYSTEM_MOUSE_CURSOR_DEFAULT);
}

void Lights::setCursor(int cursor) const
{
    al_set_system_mouse_cursor(services.display->display, static_cast<ALLEGRO_SYSTEM_MOUSE_CURSOR>(cursor));
}

void Lights::onPanelClick(const std::string& key)
{
    if (key == "show_circles") {
        showInfo = !showInfo;
        gui->setButtonText(key, showInfo ? "HIDE INFO" : "SHOW INFO", 1);
        refreshPanel();
    } else if (key == "add") {
        const std::size_t before = records.size();
        add(freeViewCentre(), QM::Color(1.0f, 1.0f, 1.0f, 1.0f), defaultIntensity, defaultHardness, -1.0f, -1.0f,
            0.5f, true);
        // A refused light selects the last one and says why in the panel.
        limitNotice = records.size() == before;
        selected = static_cast<int>(records.size()) - 1;
        gui->setTextInputText("select", std::to_string(selected + 1));
        refreshPanel();
    } else if (key == "remove") {
        removeSelected();
    } else if (key == "left") {
        selectPrevious();
    } else if (key == "right") {
        selectNext();
    } else if (key == "red_change" || key == "green_change" || key == "blue_change") {
        if (!hasSelection())
            return;
        refreshPanel();
        const QM::Color c = lightSystem->getColor(records[static_cast<std::size_t>(selected)].key);
        if (key == "red_change") {
            draggingRed = true;
            redAtPress = c.r;
        } else if (key == "green_change") {
            draggingGreen = true;
            greenAtPress = c.g;
        } else {
            draggingBlue = true;
            blueAtPress = c.b;
        }
    } else if (key == "position_reset") {
        if (!hasSelection())
            return;
        lightSystem->setPosition(records[static_cast<std::size_t>(selected)].key, QM::Vec2(0.0f, 0.0f));
        refreshPanel();
    } else if (key == "visibility_reset") {
        if (!hasSelection())
            return;
        lightSystem->setIntensity(records[static_cast<std::size_t>(selected)].key, defaultIntensity);
        lightSystem->setHardness(records[static_cast<std::size_t>(selected)].key, defaultHardness);
        refreshPanel();
    } else if (key == "delay_use") {
        float v = 0.0f;
        if (!hasSelection() ||
            PanelNumber::read(gui->getTextInputText("delay_on"), v) != PanelNumber::Reading::Number)
            return;
        LightRecord& r = records[static_cast<std::size_t>(selected)];
        r.delayOn = r.delayOff = v < 0.0f ? 1.0f : -1.0f;
        refreshPanel();
    } else if (key == "delay_first_on") {
        if (hasSelection())
            records[static_cast<std::size_t>(selected)].delayFirstOn =
                !records[static_cast<std::size_t>(selected)].delayFirstOn;
        refreshPanel();
    }
}

void Lights::onInputClick(const std::string& key)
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
        commitValue(key);
        refreshPanel();
        return;
    }
    refreshPanel();
    field->focused = true;
    gui->setTextInputAlpha(key, 1.0f);
}

void Lights::onInputEnter(const std::string& key)
{
    if (key == "select") {
        commitSelect();
        return;
    }
    if (hasSelection())
        commitValue(key);
    refreshPanel();
}

void Lights::commitSelect()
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

void Lights::commitValue(const std::string& key)
{
    LightRecord& r = records[static_cast<std::size_t>(selected)];
    float v = 0.0f;
    const bool number = PanelNumber::read(gui->getTextInputText(key), v) == PanelNumber::Reading::Number;
    if (key == "red" || key == "green" || key == "blue") {
        if (!number)
            return;
        QM::Color c = lightSystem->getColor(r.key);
        (key == "red" ? c.r : key == "green" ? c.g : c.b) = std::clamp(v, 0.0f, 1.0f);
        lightSystem->setColor(r.key, c);
    } else if (key == "position_x" || key == "position_y") {
        if (!number)
            return;
        QM::Vec2 position = lightSystem->getPosition(r.key);
        (key == "position_x" ? position.x : position.y) = v;
        lightSystem->setPosition(r.key, position);
    } else if (key == "intensity") {
        if (number)
            lightSystem->setIntensity(r.key, v);
    } else if (key == "hardness") {
        if (number)
            lightSystem->setHardness(r.key, v);
    } else if (key == "delay_on" || key == "delay_off") {
        // A negative hold switches blinking off; a hold typed into a steady light switches it on
        // with 1 s for the other one.
        const float value = number ? v : 1.0f;
        float& typed = key == "delay_on" ? r.delayOn : r.delayOff;
        float& other = key == "delay_on" ? r.delayOff : r.delayOn;
        if (value < 0.0f) {
            typed = other = -1.0f;
        } else {
            typed = value;
            if (other < 0.0f)
                other = 1.0f;
        }
    } else if (key == "delay_speed") {
        const float value = number ? v : 0.5f;
        r.delaySpeed = value < 0.0f ? 0.0f : value;
    }
}
