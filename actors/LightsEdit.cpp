// The lights tab's editing in the view: what the shared object editing needs to know of a light,
// the intensity and hardness handles and the colour knobs' drags.

#include "actors/Lights.h"

#include <algorithm>
#include <cmath>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include "QMALengine/BitmapManager.h"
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

QM::Vec2 Lights::designMouse() const
{
    return QM::Vec2(static_cast<float>(input->mouse.x) / static_cast<float>(services.display->windowWidth) * 1920.0f,
                    static_cast<float>(input->mouse.y) / static_cast<float>(services.display->windowHeight) * 1080.0f);
}

bool Lights::objectExists(int index) const
{
    return lightSystem->lights.find(records[static_cast<std::size_t>(index)].key) != nullptr;
}

QM::Vec2 Lights::anchor(int index) const
{
    return lightSystem->getPosition(records[static_cast<std::size_t>(index)].key);
}

void Lights::moveAnchor(int index, QM::Vec2 p)
{
    const std::string& key = records[static_cast<std::size_t>(index)].key;
    const QM::Vec2 c = lightSystem->getPosition(key);
    if (p.x == c.x && p.y == c.y)
        return;
    lightSystem->setPosition(key, p);
    showNumber("position_x", p.x);
    showNumber("position_y", p.y);
}

bool Lights::picks(int index, QM::Vec2 m) const
{
    const QM::Vec2 c = anchor(index);
    return std::hypot(m.x - c.x, m.y - c.y) < pickRadius.x;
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

void Lights::handleInput(const EditorView& view)
{
    // Twice the base size in design units, as world px at this zoom.
    pickRadius = QM::Vec2(camera->viewWidth / 1920.0f * 2.0f * baseSize, camera->viewHeight / 1080.0f * 2.0f * baseSize);
    // A knob's drag ends with the button; the cursor it showed goes with it.
    if (!al_mouse_button_down(&input->mouse, 1) && (draggingRed || draggingGreen || draggingBlue))
        setCursor(ALLEGRO_SYSTEM_MOUSE_CURSOR_DEFAULT);
    ObjectTab::handleInput(view);
    if (input->mouseReleased[1] && knobUnderMouse())
        setCursor(ALLEGRO_SYSTEM_MOUSE_CURSOR_RESIZE_N);
    // The knobs lie on the panel: their drags run while the mouse is outside the editing area.
    if (view.overPanel && hasSelection())
        applyKnobDrag();
}

bool Lights::grabHandle(QM::Vec2 m, QM::Vec2 handleSize)
{
    // Both may be hit at once (a negative hardness and a small intensity); the intensity drag wins.
    draggingIntensity = onHandle(intensityHandle(), m, handleSize);
    draggingHardness = onHandle(hardnessHandle(), m, handleSize);
    return draggingIntensity || draggingHardness;
}

void Lights::releaseHandles()
{
    draggingIntensity = draggingHardness = false;
    draggingRed = draggingGreen = draggingBlue = false;
}

void Lights::dragHandle(QM::Vec2 m)
{
    const std::string& key = records[static_cast<std::size_t>(selected)].key;
    const QM::Vec2 c = lightSystem->getPosition(key);
    if (draggingIntensity) {
        // The handle's distance right of the centre, never below 0.
        const float intensity = std::max(m.x - c.x, 0.0f);
        if (intensity != lightSystem->getIntensity(key)) {
            lightSystem->setIntensity(key, intensity);
            showNumber("intensity", intensity);
        }
    } else if (draggingHardness) {
        const float below = m.y - c.y - pickRadius.y;
        const float hardness = below > 0.0f ? below * 0.033333335f : 0.0f;
        if (hardness != lightSystem->getHardness(key)) {
            lightSystem->setHardness(key, hardness);
            showNumber("hardness", hardness);
        }
    }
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
    showNumber(draggingRed ? "red" : draggingGreen ? "green" : "blue", v);
}

void Lights::drawHandles(QM::Vec2 handleSize) const
{
    const QM::Vec2 m = mouseInWorld();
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
