// The lights tab's editing in the view: picking and moving lights, the intensity and hardness
// handles, the colour knobs' drags and the keys.

#include "actors/Lights.h"

#include <algorithm>
#include <cmath>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Button.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Color.h"
#include "QMALengine/DesignMouse.h"
#include "QMALengine/Display.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "QMALengine/LightSystem.h"
#include "QMALengine/RenderContext.h"
#include "level/PanelNumber.h"

namespace {

// The hardness handle moves 30 world px per unit of hardness, at every zoom.
constexpr float pxPerHardness = 30.0f;
// A knob adds 1 to its colour component per 200 design units above its centre.
constexpr float knobRate = 0.005f;
constexpr float quarterTurn = 0.7853982f; // rad

bool onHandle(QM::Vec2 centre, QM::Vec2 m, QM::Vec2 handleSize)
{
    return std::hypot(m.x - centre.x, m.y - centre.y) < handleSize.x / 2.0f;
}

} // namespace

QM::Vec2 Lights::worldMouse() const
{
    return camera->windowToWorld(QM::Vec2(static_cast<float>(input->mouse.x), static_cast<float>(input->mouse.y)),
                                 services.display->windowWidth, services.display->windowHeight);
}

QM::Vec2 Lights::designMouse() const
{
    return QM::Vec2(static_cast<float>(input->mouse.x) / static_cast<float>(services.display->windowWidth) * 1920.0f,
                    static_cast<float>(input->mouse.y) / static_cast<float>(services.display->windowHeight) * 1080.0f);
}

QM::Vec2 Lights::freeViewCentre() const
{
    return QM::Vec2(camera->x + camera->viewWidth / 2.0f - camera->viewWidth / 1920.0f * panelRect.w / 2.0f,
                    camera->y + camera->viewHeight / 2.0f + camera->viewHeight / 1080.0f * panelRect.y / 2.0f);
}

bool Lights::hasSelection() const
{
    return !records.empty() && selected >= 0 && selected < static_cast<int>(records.size()) &&
           lightSystem->lights.find(records[static_cast<std::size_t>(selected)].key);
}

void Lights::focusOnSelected()
{
    const QM::Vec2 c = lightSystem->getPosition(records[static_cast<std::size_t>(selected)].key);
    if (cameraFocus) {
        cameraFocus[0] = c.x;
        cameraFocus[1] = c.y;
    }
}

QM::Vec2 Lights::intensityHandle() const
{
    const std::string& key = records[static_cast<std::size_t>(selected)].key;
    const QM::Vec2 c = lightSystem->getPosition(key);
    return QM::Vec2(c.x + lightSystem->getIntensity(key), c.y);
}

QM::Vec2 Lights::hardnessHandle() const
{
    const std::string& key = records[static_cast<std::size_t>(selected)].key;
    const QM::Vec2 c = lightSystem->getPosition(key);
    return QM::Vec2(c.x, c.y + pickRadius.y + pxPerHardness * lightSystem->getHardness(key));
}

void Lights::handleInput(bool overPanel, QM::Vec2 handleSize)
{
    pickRadius = QM::Vec2(camera->viewWidth / 1920.0f * 2.0f * baseSize, camera->viewHeight / 1080.0f * 2.0f * baseSize);
    const QM::Vec2 m = worldMouse();
    if (input->keyPressed[ALLEGRO_KEY_C] && hasSelection())
        focusOnSelected();
    if (input->keyPressed[ALLEGRO_KEY_Q])
        selectPrevious();
    if (input->keyPressed[ALLEGRO_KEY_E])
        selectNext();
    if (input->keyPressed[ALLEGRO_KEY_DELETE] && !isTyping())
        removeSelected();
    if (!al_mouse_button_down(&input->mouse, 1)) {
        dragging = draggingIntensity = draggingHardness = false;
        if (draggingRed || draggingGreen || draggingBlue)
            setCursor(ALLEGRO_SYSTEM_MOUSE_CURSOR_DEFAULT);
        draggingRed = draggingGreen = draggingBlue = false;
    }
    if (input->mouseReleased[1] && knobUnderMouse())
        setCursor(ALLEGRO_SYSTEM_MOUSE_CURSOR_RESIZE_N);
    if (overPanel) {
        if (hasSelection())
            applyKnobDrag();
        return;
    }
    if (input->mousePressed[1]) {
        if (input->keyDown(ALLEGRO_KEY_LCTRL) && hasSelection()) {
            duplicateSelected();
        } else {
            if (hasSelection()) {
                draggingIntensity = onHandle(intensityHandle(), m, handleSize);
                draggingHardness = onHandle(hardnessHandle(), m, handleSize);
            }
            if (!draggingIntensity && !draggingHardness)
                pick(m);
        }
        refreshPanel();
    }
    if (!hasSelection())
        return;
    const std::string& key = records[static_cast<std::size_t>(selected)].key;
    const QM::Vec2 c = lightSystem->getPosition(key);
    if (dragging) {
        const QM::Vec2 moved(m.x - grabOffset.x, m.y - grabOffset.y);
        lightSystem->setPosition(key, moved);
        if (moved.x != c.x || moved.y != c.y) {
            gui->setTextInputText("position_x", PanelNumber::format(moved.x));
            gui->setTextInputText("position_y", PanelNumber::format(moved.y));
        }
    } else if (draggingIntensity) {
        const float intensity = std::max(m.x - c.x, 0.0f);
        if (intensity != lightSystem->getIntensity(key)) {
            lightSystem->setIntensity(key, intensity);
            gui->setTextInputText("intensity", PanelNumber::format(intensity));
        }
    } else if (draggingHardness) {
        const float below = m.y - c.y - pickRadius.y;
        const float hardness = below > 0.0f ? below * 0.033333335f : 0.0f;
        if (hardness != lightSystem->getHardness(key)) {
            lightSystem->setHardness(key, hardness);
            gui->setTextInputText("hardness", PanelNumber::format(hardness));
        }
    }
}

void Lights::pick(QM::Vec2 m)
{
    auto near = [&](std::size_t i) {
        const QM::Vec2 c = lightSystem->getPosition(records[i].key);
        return std::hypot(m.x - c.x, m.y - c.y) < pickRadius.x;
    };
    int chosen = static_cast<int>(records.size());
    if (hasSelection() && near(static_cast<std::size_t>(selected))) {
        chosen = selected;
    } else {
        for (std::size_t i = 0; i < records.size(); ++i)
            if (near(i)) {
                chosen = static_cast<int>(i);
                break;
            }
    }
    selected = chosen;
    if (!hasSelection())
        return;
    const QM::Vec2 c = lightSystem->getPosition(records[static_cast<std::size_t>(selected)].key);
    grabOffset = QM::Vec2(m.x - c.x, m.y - c.y);
    dragging = true;
}

const char* Lights::knobUnderMouse() const
{
    const QM::Vec2 d = designMouse();
    for (const char* key : {"red_change", "green_change", "blue_change"}) {
        if (!gui->buttons.find(key) || !gui->sprites.get(key)->visible)
            continue;
        if (QM::DesignMouse::isOver(*gui->sprites.getRect(key), d))
            return key;
    }
    return nullptr;
}

void Lights::applyKnobDrag()
{
    const char* key = draggingRed ? "red_change" : draggingGreen ? "green_change" : draggingBlue ? "blue_change" : nullptr;
    if (!key)
        return;
    // The sprite's rectangle has its top-left corner at (x, y).
    const QM::Rect* knob = gui->sprites.getRect(key);
    const float knobCentreY = knob->y + knob->h / 2.0f;
    const float atPress = draggingRed ? redAtPress : draggingGreen ? greenAtPress : blueAtPress;
    const float v = std::clamp(knobCentreY * knobRate - designMouse().y * knobRate + atPress, 0.0f, 1.0f);
    const std::string& light = records[static_cast<std::size_t>(selected)].key;
    QM::Color c = lightSystem->getColor(light);
    float& component = draggingRed ? c.r : draggingGreen ? c.g : c.b;
    if (v == component)
        return;
    component = v;
    lightSystem->setColor(light, c);
    gui->setTextInputText(draggingRed ? "red" : draggingGreen ? "green" : "blue", PanelNumber::format(v));
}

void Lights::drawHandles(QM::Vec2 handleSize) const
{
    const QM::Vec2 m = worldMouse();
    if (showInfo) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            const QM::Vec2 c = lightSystem->getPosition(records[i].key);
            if (!renderContext->isVisible(c.x, c.y, pickRadius.x, pickRadius.x))
                continue;
            const QM::Color colour = static_cast<int>(i) == selected ? QM::Color(1.0f, 1.0f, 0.0f, 1.0f)
                                                                     : QM::Color(0.7f, 0.7f, 0.0f, 1.0f);
            // Hairlines: one pixel wide at every zoom.
            al_draw_circle(c.x, c.y, pickRadius.x, colour.toAllegro(), 0.0f);
        }
    }
    if (!hasSelection())
        return;
    const QM::Vec2 pivot(0.5f, 0.5f);
    const QM::Vec2 intensity = intensityHandle();
    const QM::Vec2 hardness = hardnessHandle();
    bitmaps->drawRotated("resize", QM::Rect(intensity, handleSize), pivot,
                         onHandle(intensity, m, handleSize) ? QM::Color(0.7f, 0.0f, 0.0f, 1.0f)
                                                            : QM::Color(1.0f, 0.0f, 0.0f, 1.0f),
                         -quarterTurn);
    bitmaps->drawRotated("resize", QM::Rect(hardness, handleSize), pivot,
                         onHandle(hardness, m, handleSize) ? QM::Color(0.0f, 0.0f, 0.7f, 1.0f)
                                                           : QM::Color(0.0f, 0.0f, 1.0f, 1.0f),
                         quarterTurn);
}

void Lights::selectNext()
{
    if (selected < static_cast<int>(records.size()))
        ++selected;
    if (hasSelection())
        focusOnSelected();
    gui->setTextInputText("select", std::to_string(selected + 1));
    refreshPanel();
}

void Lights::selectPrevious()
{
    if (selected > 0)
        --selected;
    if (hasSelection())
        focusOnSelected();
    gui->setTextInputText("select", std::to_string(selected + 1));
    refreshPanel();
}

void Lights::removeSelected()
{
    if (!hasSelection())
        return;
    lightSystem->removeLight(records[static_cast<std::size_t>(selected)].key);
    records.erase(records.begin() + selected);
    if (selected > 0)
        --selected;
    gui->setTextInputText("select", std::to_string(selected + 1));
    refreshPanel();
}

void Lights::duplicateSelected()
{
    if (!hasSelection())
        return;
    const LightRecord r = records[static_cast<std::size_t>(selected)];
    const std::size_t before = records.size();
    add(worldMouse(), lightSystem->getColor(r.key), lightSystem->getIntensity(r.key), lightSystem->getHardness(r.key),
        r.delayOn, r.delayOff, r.delaySpeed, r.delayFirstOn);
    limitNotice = records.size() == before;
}

bool Lights::isTyping() const
{
    for (const std::string& key : gui->inputs.keys())
        if (gui->inputs.find(key)->focused)
            return true;
    return false;
}
