// The lever tab of the level editor: its side panel, the turn handle over the selected lever and
// what the shared object editing needs to know of a lever.

#include "actors/Levers.h"

#include <cmath>


#include "QMALengine/BitmapManager.h"
#include "QMALengine/Color.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "game/EditorGeometry.h"
#include "level/PanelNumber.h"

namespace {

// Degrees per rad, as the panel shows angles.
constexpr float degreesPerRad = 57.29578f;
// The pick square of a lever, world px, centred on its middle whatever its angle.
constexpr float pickSize = 150.0f;
// The turn handle lies this far beyond half the lever's width from its middle, world px.
constexpr float handleReach = 50.0f;
// s; a delay below 0 means the lever stays on once used.
constexpr float noDelay = -1.0f;

} // namespace

void Levers::buildPanel(float* focus, const QM::Rect& panel)
{
    startPanel(focus, panel);
    // Outlines 3 design px thick at every zoom.
    lineWidth = 3.0f;
    clear();

    // Fifteen rows down the panel, design units.
    const QM::Rect& p = panelRect;
    const auto row = [&p](int k) { return p.y + p.h * (static_cast<float>(k) / 15.0f) + 25.0f; };
    const Columns c = columns();
    const float titleX = p.x + p.w * 0.6f;

    buildSelectionRows(row(1), row(2), row(3), 50.0f);
    form.separator(p.h * 0.3f);
    positionRows(titleX, row(5), row(6), row(7));
    form.separator(p.h * (17.0f / 30.0f));
    angleRows(
        "angle", "Angle", titleX, row(9), row(10),
        [this] {
            const std::string& key = records[static_cast<std::size_t>(selected)].key;
            sprites->get(key)->angle = 0.0f;
            sprites->setFlip(key, false, false);
        },
        [this](float a) { sprites->get(records[static_cast<std::size_t>(selected)].key)->angle = a; });
    form.separator(p.h * (23.0f / 30.0f));

    form.button("delay_use", QM::Rect(p.x + p.w / 2.0f, row(12), 350.0f, 50.0f), "button_g", "DELAY: OFF", 11)
        .setOnClick([this](const std::string&) { toggleDelay(); });
    form.label("delay_sec_text", QM::Rect(c.letterX, row(13), p.w, 40.0f), "SEC", 9);
    // A typed text that is no number counts as 1 s; any time below 0 as no delay.
    valueInput(
        "delay", QM::Rect(c.fieldX, row(13), c.fieldW, 50.0f),
        [this](float v) { records[static_cast<std::size_t>(selected)].delay = v < 0.0f ? noDelay : v; }, 1.0f);

    finishPanel({"add", "select", "left", "right", "remove", "position_reset", "position_text", "position_x_text",
                "position_x", "position_y_text", "position_y", "angle_reset", "angle_text", "angle_deg_text",
                "angle", "delay_use", "delay_sec_text", "delay"});
}

void Levers::toggleDelay()
{
    if (!hasSelection())
        return;
    // The toggle reads what the input shows, not the record.
    float v = 0.0f;
    if (PanelNumber::read(gui->getTextInputText("delay"), v) == PanelNumber::Reading::Number)
        records[static_cast<std::size_t>(selected)].delay = v < 0.0f ? 1.0f : noDelay;
    refreshPanel();
}

void Levers::showValues()
{
    gui->setButtonText("delay_use", "DELAY: OFF", 1);
    if (!hasSelection()) {
        for (const char* key : {"position_x", "position_y", "angle", "delay"})
            gui->setTextInputText(key, "0.00");
        return;
    }
    const LeverRecord& record = records[static_cast<std::size_t>(selected)];
    const QM::Rect* r = sprites->getRect(record.key);
    showNumber("position_x", r->x);
    showNumber("position_y", r->y);
    showNumber("angle", sprites->getAngle(record.key) * degreesPerRad);
    showNumber("delay", record.delay);
    // Only a delay below 0 is off; 0 and a delay that is no number count as on.
    if (!(record.delay < 0.0f))
        gui->setButtonText("delay_use", "DELAY: ON", 1);
}

bool Levers::objectExists(int index) const
{
    return sprites->sprites.contains(records[static_cast<std::size_t>(index)].key);
}

QM::Vec2 Levers::anchor(int index) const
{
    const QM::Rect* r = sprites->getRect(records[static_cast<std::size_t>(index)].key);
    return QM::Vec2(r->x, r->y);
}

QM::Vec2 Levers::centre(int index) const
{
    const QM::Rect* r = sprites->getRect(records[static_cast<std::size_t>(index)].key);
    return QM::Vec2(r->x + r->w / 2.0f, r->y + r->h / 2.0f);
}

QM::Vec2 Levers::focusPoint(int index, Focus why) const
{
    return why == Focus::Step ? centre(index) : anchor(index);
}

void Levers::moveAnchor(int index, QM::Vec2 p)
{
    QM::Rect* r = sprites->getRect(records[static_cast<std::size_t>(index)].key);
    placeAnchor(r->x, r->y, p);
}

bool Levers::picks(int index, QM::Vec2 m) const { return inPickBox(centre(index), pickSize, pickSize, m); }

QM::Vec2 Levers::turnHandle() const
{
    const std::string& key = records[static_cast<std::size_t>(selected)].key;
    const QM::Vec2 c = centre(selected);
    const float a = sprites->getAngle(key);
    const float reach = sprites->getRect(key)->w / 2.0f + handleReach;
    return QM::Vec2(c.x + reach * std::cos(a), c.y + reach * std::sin(a));
}

bool Levers::grabHandle(QM::Vec2 m, QM::Vec2 handleSize)
{
    rotating = handleSize.x / 2.0f > editor::distance(m, turnHandle());
    return rotating;
}

void Levers::dragHandle(QM::Vec2 m)
{
    if (!rotating)
        return;
    const std::string& key = records[static_cast<std::size_t>(selected)].key;
    const float a = editor::angleTo(centre(selected), m);
    if (a != sprites->getAngle(key)) {
        sprites->get(key)->angle = a;
        showNumber("angle", a * degreesPerRad);
    }
}

void Levers::fade(int index, float alpha)
{
    sprites->fadeTo(records[static_cast<std::size_t>(index)].key, alpha, 0.05f, false, true, 0);
}

void Levers::destroyObject(int index)
{
    const auto at = records.begin() + index;
    sprites->destroy(at->key);
    records.erase(at);
}

void Levers::addDefault(QM::Vec2 p) { add(p, 0.0f, noDelay); }

void Levers::addCopy(int index, QM::Vec2 m)
{
    const LeverRecord& record = records[static_cast<std::size_t>(index)];
    const QM::Rect* r = sprites->getRect(record.key);
    // The copy lies centred on the mouse.
    add(QM::Vec2(m.x - r->w / 2.0f, m.y - r->h / 2.0f), sprites->getAngle(record.key), record.delay);
}

void Levers::drawHandles(QM::Vec2 handleSize) const
{
    if (!hasSelection())
        return;
    const QM::Vec2 m = mouseInWorld();
    const QM::Vec2 c = centre(selected);
    drawPickBox(c, pickSize, pickSize);
    const QM::Vec2 at = turnHandle();
    const QM::Color tint = handleSize.x / 2.0f > editor::distance(m, at) ? QM::Color(0.0f, 0.7f, 0.0f, 1.0f)
                                                                         : QM::Color(0.0f, 1.0f, 0.0f, 1.0f);
    bitmaps->drawRotated("rotate", QM::Rect(at.x, at.y, handleSize.x, handleSize.y), QM::Vec2(0.5f, 0.5f), tint,
                         editor::angleTo(c, at));
}
