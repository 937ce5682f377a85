// The lights tab of the level editor: its side panel and what each widget does.

#include "actors/Lights.h"

#include <algorithm>

#include <allegro5/allegro.h>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Color.h"
#include "QMALengine/Display.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/LightSystem.h"
#include "level/PanelNumber.h"

namespace {

// What ADD and the visibility RESET give: a 150 px radius, hardness 2.
constexpr float defaultIntensity = 150.0f;
constexpr float defaultHardness = 2.0f;
// s; a negative hold: the light does not blink.
constexpr float noBlink = -1.0f;

} // namespace

// Lays the widgets out row by row and wires each one to the selected light's record or to its
// entry in the light system. The setters below index records[selected] directly, because
// valueInput and resetButton return before calling them when nothing is selected. finishPanel
// comes last: it adds the limit notice, then hides and shows the panel once.
void Lights::buildPanel(float* focus, const QM::Rect& panel)
{
    startPanel(focus, panel);
    clear();
    baseSize = 30.0f;

    // Seventeen rows down the panel, design units.
    const QM::Rect& p = panelRect;
    // Row k sits k/17 of the panel height down, plus 25: in a panel 1020 high, row(5) is p.y +
    // 325.
    const auto row = [&p](int k) { return p.y + p.h * (static_cast<float>(k) / 17.0f) + 25.0f; };
    const auto at = [&p](float share) { return p.x + p.w * share; };
    const Columns cols = columns();
    const float captionX = at(3.0f / 14.0f);
    const float valueX = at(5.0f / 7.0f);
    const float valueW = p.w * (4.0f / 7.0f);

    // The caption names what the next click does: while showInfo is true it reads HIDE INFO, and
    // each click flips both.
    form.button("show_circles", QM::Rect(at(0.5f), p.y + 50.0f, 350.0f, 50.0f), "button_g", "HIDE INFO", 12)
        .setOnClick([this](const std::string& key) {
            showInfo = !showInfo;
            gui->setButtonText(key, showInfo ? "HIDE INFO" : "SHOW INFO", 1);
            refreshPanel();
        });
    form.separator(p.h * 1.66f / 17.0f);
    // The ADD row's y, written out, equals row(2), so ADD, the select input and REMOVE take rows
    // 2, 3 and 4.
    buildSelectionRows(p.y + (p.h * (1.0f / 17.0f) + p.h * (1.0f / 17.0f)) + 25.0f, row(3), row(4), 50.0f);
    form.separator(p.h * 5.0f / 17.0f);

    // Colour: a label, an input and a knob for each component.
    const char* const components[] = {"red", "green", "blue"};
    const char* const captions[] = {"Red", "Green", "Blue"};
    const float labelShares[] = {0.2f, 0.5f, 0.8f};
    const float inputShares[] = {0.15f, 0.45f, 0.75f};
    // Each knob sits 2/15 of the panel width to the right of its input: 0.15 + 8/60 = 17/60, 0.45
    // + 8/60 = 7/12 and 0.75 + 8/60 = 53/60.
    const float knobShares[] = {17.0f / 60.0f, 7.0f / 12.0f, 53.0f / 60.0f};
    for (int i = 0; i < 3; ++i)
        form.label(std::string(components[i]) + "_text", QM::Rect(at(labelShares[i]), row(5), p.w / 4.0f, 40.0f),
                   captions[i], 10);
    for (int i = 0; i < 3; ++i) {
        const int component = i;
        // Reads the light's current colour, replaces only this channel and writes the colour back,
        // so the other channels and alpha keep their values. Typing 1.7 stores 1.0 and -0.2 stores
        // 0. No fallback is given, so a text that is not a number changes nothing.
        valueInput(components[i], QM::Rect(at(inputShares[i]), row(6), p.w / 6.0f, 50.0f), [this, component](float v) {
            const std::string& key = records[static_cast<std::size_t>(selected)].key;
            QM::Color c = lightSystem->getColor(key);
            (component == 0 ? c.r : component == 1 ? c.g : c.b) = std::clamp(v, 0.0f, 1.0f);
            lightSystem->setColor(key, c);
        });
    }
    for (int i = 0; i < 3; ++i) {
        // A press on a knob starts a drag of its channel through onKnobClick; hovering brightens
        // the knob and shows the resize cursor.
        form.button(std::string(components[i]) + "_change", QM::Rect(at(knobShares[i]), row(6), p.w / 11.0f, 50.0f),
                    "button_slide", "", 12)
            .setOnClick([this](const std::string& key) { onKnobClick(key); })
            .setOnHoverEnter([this](const std::string& key) { onButtonHover(key, true); })
            .setOnHoverLeave([this](const std::string& key) { onButtonHover(key, false); });
    }
    form.separator(p.h * 7.0f / 17.0f);

    positionRows(at(0.5f), row(7), row(8), row(9));
    form.separator(p.h * 10.0f / 17.0f);

    form.label("visibility_text", QM::Rect(at(0.5f), row(10), p.w / 3.0f, 40.0f), "Visibility", 10);
    // Puts back the values ADD gives. resetButton skips this when nothing is selected and
    // refreshes the panel afterwards.
    resetButton("visibility_reset", QM::Rect(cols.resetX, row(10), cols.resetW, 40.0f), [this] {
        lightSystem->setIntensity(records[static_cast<std::size_t>(selected)].key, defaultIntensity);
        lightSystem->setHardness(records[static_cast<std::size_t>(selected)].key, defaultHardness);
    });
    // Neither is capped: any number, negative included.
    form.label("intensity_text", QM::Rect(captionX, row(11), p.w, 40.0f), "INTENSITY", 9);
    // No fallback is given, so a text that is not a number leaves the value as it was.
    valueInput("intensity", QM::Rect(valueX, row(11), valueW, 50.0f),
               [this](float v) { lightSystem->setIntensity(records[static_cast<std::size_t>(selected)].key, v); });
    form.label("hardness_text", QM::Rect(captionX, row(12), p.w, 40.0f), "HARDNESS", 9);
    valueInput("hardness", QM::Rect(valueX, row(12), valueW, 50.0f),
               [this](float v) { lightSystem->setHardness(records[static_cast<std::size_t>(selected)].key, v); });
    form.separator(p.h * 13.0f / 17.0f);

    // showValues bases this caption on the sign of delayOn. A click sets both holds together: a
    // light with ON 2.5 and OFF 3 becomes steady (both -1), and a steady light becomes 1 s and 1
    // s.
    form.button("delay_use", QM::Rect(at(0.5f), row(13), 350.0f, 50.0f), "button_g", "LIGHT DELAY: OFF", 11)
        .setOnClick([this](const std::string&) {
            // Switched by what "delay_on" shows: a negative hold turns blinking on at 1 s each.
            float v = 0.0f;
            // Nothing changes when nothing is selected or when the ON text does not read as a
            // number.
            if (!hasSelection() ||
                PanelNumber::read(gui->getTextInputText("delay_on"), v) != PanelNumber::Reading::Number)
                return;
            LightRecord& r = records[static_cast<std::size_t>(selected)];
            r.delayOn = r.delayOff = v < 0.0f ? 1.0f : noBlink;
            refreshPanel();
        });
    // A negative hold typed into either switches blinking off; a hold typed into a steady light
    // switches it on with 1 s for the other one. A text that is no number counts as 1 s.
    const auto setHold = [this](bool on, float v) {
        LightRecord& r = records[static_cast<std::size_t>(selected)];
        float& typed = on ? r.delayOn : r.delayOff;
        float& other = on ? r.delayOff : r.delayOn;
        if (v < 0.0f) {
            typed = other = noBlink;
            return;
        }
        typed = v;
        if (other < 0.0f)
            other = 1.0f;
    };
    form.label("delay_on_text", QM::Rect(captionX, row(14), p.w, 40.0f), "ON (sec)", 9);
    valueInput("delay_on", QM::Rect(valueX, row(14), valueW, 50.0f), [setHold](float v) { setHold(true, v); }, 1.0f);
    form.label("delay_off_text", QM::Rect(captionX, row(15), p.w, 40.0f), "OFF (sec)", 9);
    valueInput("delay_off", QM::Rect(valueX, row(15), valueW, 50.0f), [setHold](float v) { setHold(false, v); },
               1.0f);
    // Intensity per update while fading; never negative. No number: 0.5.
    form.label("delay_speed_text", QM::Rect(at(0.125f), row(16), p.w / 2.0f, 40.0f), "SPEED", 9);
    valueInput("delay_speed", QM::Rect(at(13.0f / 30.0f), row(16), p.w * (11.0f / 30.0f), 50.0f),
               [this](float v) { records[static_cast<std::size_t>(selected)].delaySpeed = std::max(v, 0.0f); }, 0.5f);
    // The panel is refreshed even without a selection, and that puts the caption back to FIRST ON.
    form.button("delay_first_on", QM::Rect(at(5.0f / 6.0f), row(16), p.w * 0.3f, 40.0f), "button_g", "FIRST ON", 8)
        .setOnClick([this](const std::string&) {
            if (hasSelection())
                records[static_cast<std::size_t>(selected)].delayFirstOn =
                    !records[static_cast<std::size_t>(selected)].delayFirstOn;
            refreshPanel();
        });
    // finishPanel appends the limit notice's key to this list and hands the order to
    // form.setOrder.
    finishPanel({"show_circles",   "add",            "left",           "select",          "right",
                 "remove",         "red_text",       "green_text",     "blue_text",       "red",
                 "green",          "blue",           "red_change",     "green_change",    "blue_change",
                 "position_reset", "position_text",  "position_x_text", "position_x",     "position_y_text",
                 "position_y",     "visibility_reset", "visibility_text", "intensity_text", "intensity",
                 "hardness_text",  "hardness",       "delay_use",      "delay_on_text",   "delay_on",
                 "delay_off_text", "delay_off",      "delay_speed_text", "delay_speed",   "delay_first_on"});
}

// The three knob drags are cleared first, so no knob counts as dragged when the panel shows again.
void Lights::showPanel()
{
    draggingRed = draggingGreen = draggingBlue = false;
    ObjectTab::showPanel();
}

// Both toggle captions are reset first and changed below only where the record says so. Without a
// selection the inputs show a light that does not blink: -1.00 holds and the 0.50 speed that ADD
// gives.
void Lights::showValues()
{
    gui->setButtonText("delay_use", "LIGHT DELAY: OFF", 1);
    gui->setButtonText("delay_first_on", "FIRST ON", 1);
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
    showNumber("red", c.r);
    showNumber("green", c.g);
    showNumber("blue", c.b);
    showNumber("position_x", position.x);
    showNumber("position_y", position.y);
    showNumber("intensity", lightSystem->getIntensity(r.key));
    showNumber("hardness", lightSystem->getHardness(r.key));
    showNumber("delay_on", r.delayOn);
    showNumber("delay_off", r.delayOff);
    // Only the sign of delayOn decides. setHold, the LIGHT DELAY click and addDefault keep both
    // holds negative together or both non-negative together.
    gui->setButtonText("delay_use", r.delayOn < 0.0f ? "LIGHT DELAY: OFF" : "LIGHT DELAY: ON", 1);
    showNumber("delay_speed", r.delaySpeed);
    if (!r.delayFirstOn)
        gui->setButtonText("delay_first_on", "FIRST OFF", 1);
}

void Lights::addDefault(QM::Vec2 p)
{
    // White and opaque, with the reset values for intensity and hardness, steady, speed 0.5,
    // starting in its ON phase.
    add(p, QM::Color(1.0f, 1.0f, 1.0f, 1.0f), defaultIntensity, defaultHardness, noBlink, noBlink, 0.5f, true);
}

void Lights::addCopy(int index, QM::Vec2 m)
{
    // A copy rather than a reference, so it stays valid whatever add does to records. Colour,
    // intensity and hardness come from the light system; the blink settings come from the record.
    const LightRecord r = records[static_cast<std::size_t>(index)];
    add(m, lightSystem->getColor(r.key), lightSystem->getIntensity(r.key), lightSystem->getHardness(r.key), r.delayOn,
        r.delayOff, r.delaySpeed, r.delayFirstOn);
}

void Lights::destroyObject(int index)
{
    // The light leaves the light system before its record is erased; every record after index
    // moves down one place.
    lightSystem->removeLight(records[static_cast<std::size_t>(index)].key);
    records.erase(records.begin() + index);
}

void Lights::onButtonHover(const std::string& key, bool entered)
{
    gui->fadeTo(key, entered ? 1.0f : PanelForm::restAlpha);
    const bool dragged = (key == "red_change" && draggingRed) || (key == "green_change" && draggingGreen) ||
                         (key == "blue_change" && draggingBlue);
    // Leaving a knob whose channel is being dragged keeps the resize cursor.
    if (entered)
        setCursor(ALLEGRO_SYSTEM_MOUSE_CURSOR_RESIZE_N);
    else if (!dragged)
        setCursor(ALLEGRO_SYSTEM_MOUSE_CURSOR_DEFAULT);
}

void Lights::onKnobClick(const std::string& key)
{
    if (!hasSelection())
        return;
    // Refreshing first makes the inputs show the stored colour; the value of the channel at the
    // press is then kept.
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
}

void Lights::setCursor(int cursor) const
{
    al_set_system_mouse_cursor(services.display->display, static_cast<ALLEGRO_SYSTEM_MOUSE_CURSOR>(cursor));
}
