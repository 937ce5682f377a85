// The camera tab of the level editor: its side panel, the handles over the selected camera and
// what the shared object editing needs to know of a camera.

#include "actors/Enemies.h"

#include <algorithm>
#include <cmath>


#include "QMALengine/BitmapManager.h"
#include "QMALengine/Color.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/RenderContext.h"
#include "game/EditorGeometry.h"

namespace {

// Degrees per rad, as the panel shows angles.
constexpr float degreesPerRad = 57.29578f;
// The holder image stands upright at angle 0: its handle lies a quarter turn on from its angle.
constexpr double quarterTurn = 1.57079632679485;
// The pick box of a camera, world px, centred on the head.
constexpr float pickSize = 150.0f;
// The sight handle never brings the radius below this, world px.
constexpr float minimumSight = 5.0f;

} // namespace

void Enemies::buildPanel(float* focus, const QM::Rect& panel)
{
    // Building the panel clears the tab, so it starts with no cameras and keys count again from
    // "0".
    startPanel(focus, panel);
    // Outlines 3 design px thick at every zoom.
    lineWidth = 3.0f;
    clear();

    // Eighteen rows down the panel, design units.
    const QM::Rect& p = panelRect;
    // Rows are eighteenths of the panel height, offset by 25. For p.y 0 and p.h 900, row(9) is 450
    // + 25 = 475.
    const auto row = [&p](int k) { return p.y + p.h * (static_cast<float>(k) / 18.0f) + 25.0f; };
    const Columns c = columns();
    const float titleX = p.x + p.w * 0.6f;

    buildSelectionRows(row(1), row(2), row(3), 50.0f);
    // Each separator sits half a row before its group. For example, 17/36 of the height lies
    // between row(8) at 16/36 and row(9) at 18/36, ignoring the 25 offset.
    form.separator(p.h / 4.0f);
    positionRows(p.x + p.w / 2.0f, row(5), row(6), row(7));
    form.separator(p.h * (17.0f / 36.0f));
    // The head's reset and input go through setHeadAngle so that the flip follows the angle. The
    // holder is never flipped, so its angle is written directly.
    angleRows("angle_head", "Angle Head", titleX, row(9), row(10), [this] { setHeadAngle(records[selected], 0.0f); },
              [this](float a) { setHeadAngle(records[selected], a); });
    form.separator(p.h * (23.0f / 36.0f));
    angleRows("angle_holder", "Angle Holder", titleX, row(12), row(13),
              [this] { sprites->get(records[selected].holderKey)->angle = 0.0f; },
              [this](float a) { sprites->get(records[selected].holderKey)->angle = a; });
    form.separator(p.h * (29.0f / 36.0f));

    form.label("sight_text", QM::Rect(titleX, row(15), p.w, 40.0f), "Sight", 10);
    resetButton("sight_reset", QM::Rect(c.resetX, row(15), c.resetW, 40.0f),
                [this] { records[selected].sightRadius = defaultSightRadius; });
    form.label("radius_text", QM::Rect(p.x + p.w * (3.0f / 14.0f), row(16), p.w, 40.0f), "RADIUS", 9);
    // Any typed radius is taken, 0 and below too (such a camera sees nothing).
    valueInput("radius", QM::Rect(p.x + p.w * (5.0f / 7.0f), row(16), p.w * (4.0f / 7.0f), 50.0f),
               [this](float v) { records[selected].sightRadius = v; });

    finishPanel({"add",
                "select",
                "left",
                "right",
                "remove",
                "position_reset",
                "position_text",
                "position_x_text",
                "position_x",
                "position_y_text",
                "position_y",
                "angle_head_reset",
                "angle_head_text",
                "angle_head_deg_text",
                "angle_head",
                "angle_holder_reset",
                "angle_holder_text",
                "angle_holder_deg_text",
                "angle_holder",
                "sight_reset",
                "sight_text",
                "radius_text",
                "radius"});
}

void Enemies::showValues()
{
    // With nothing selected, every input shows "0.00".
    if (!hasSelection()) {
        for (const char* key : {"position_x", "position_y", "angle_head", "angle_holder", "radius"})
            gui->setTextInputText(key, "0.00");
        return;
    }
    const EnemyRecord& record = records[static_cast<std::size_t>(selected)];
    const QM::Rect* head = sprites->getRect(record.headKey);
    showNumber("position_x", head->x);
    showNumber("position_y", head->y);
    // Angles are stored in rad and shown in degrees, so 1.0 rad shows as 57.30.
    showNumber("angle_head", sprites->getAngle(record.headKey) * degreesPerRad);
    showNumber("angle_holder", sprites->getAngle(record.holderKey) * degreesPerRad);
    showNumber("radius", record.sightRadius);
}

bool Enemies::objectExists(int index) const
{
    const EnemyRecord& record = records[static_cast<std::size_t>(index)];
    // A camera counts as existing only while both of its sprites are in the store.
    return sprites->sprites.contains(record.headKey) && sprites->sprites.contains(record.holderKey);
}

QM::Vec2 Enemies::anchor(int index) const
{
    const QM::Rect* head = sprites->getRect(records[static_cast<std::size_t>(index)].headKey);
    return QM::Vec2(head->x, head->y);
}

void Enemies::moveAnchor(int index, QM::Vec2 p)
{
    const EnemyRecord& record = records[static_cast<std::size_t>(index)];
    QM::Rect* head = sprites->getRect(record.headKey);
    QM::Rect* holder = sprites->getRect(record.holderKey);
    // The holder is set to the same point as the head, so the two sprites move together.
    placeAnchor(head->x, head->y, p);
    holder->x = p.x;
    holder->y = p.y;
}

// The pick box is 150 px square around the head centre.
bool Enemies::picks(int index, QM::Vec2 m) const { return inPickBox(anchor(index), pickSize, pickSize, m); }

QM::Vec2 Enemies::headHandle() const
{
    const EnemyRecord& record = records[static_cast<std::size_t>(selected)];
    const QM::Rect* head = sprites->getRect(record.headKey);
    const float a = sprites->getAngle(record.headKey);
    // The handle sits 20 px beyond the head's edge along its angle. A 120 px head at (100, 200)
    // with angle 0 puts it at (180, 200).
    const float reach = head->w / 2.0f + 20.0f;
    return QM::Vec2(head->x + std::cos(a) * reach, head->y + std::sin(a) * reach);
}

QM::Vec2 Enemies::holderHandle() const
{
    const EnemyRecord& record = records[static_cast<std::size_t>(selected)];
    const QM::Rect* holder = sprites->getRect(record.holderKey);
    // With a 100 px holder the reach is 130. At holder angle 0, phi is a quarter turn, so the
    // handle lies 130 px along +y from the holder.
    const float phi = static_cast<float>(static_cast<double>(sprites->getAngle(record.holderKey)) + quarterTurn);
    const float reach = holder->w / 2.0f + 80.0f;
    return QM::Vec2(holder->x + std::cos(phi) * reach, holder->y + std::sin(phi) * reach);
}

QM::Vec2 Enemies::sightHandle() const
{
    const QM::Vec2 h = anchor(selected);
    // The sight handle lies level with the head, one radius along +x.
    return QM::Vec2(h.x + records[static_cast<std::size_t>(selected)].sightRadius, h.y);
}

bool Enemies::grabHandle(QM::Vec2 m, QM::Vec2 handleSize)
{
    const float reach = handleSize.x / 2.0f;
    // The handles are tested in the order head, holder, sight. Where they overlap, the first one
    // wins and only one flag is set.
    if (editor::distance(m, headHandle()) < reach)
        rotatingHead = true;
    else if (editor::distance(m, holderHandle()) < reach)
        rotatingHolder = true;
    else if (editor::distance(m, sightHandle()) < reach)
        resizingSight = true;
    // Flags from an earlier grab stay set until releaseHandles clears them.
    return rotatingHead || rotatingHolder || resizingSight;
}

void Enemies::releaseHandles()
{
    rotatingHead = false;
    rotatingHolder = false;
    resizingSight = false;
}

void Enemies::setHeadAngle(const EnemyRecord& record, float angle)
{
    sprites->get(record.headKey)->angle = angle;
    sprites->setFlip(record.headKey, false, headFlipped(angle));
}

void Enemies::dragHandle(QM::Vec2 m)
{
    EnemyRecord& record = records[static_cast<std::size_t>(selected)];
    const QM::Vec2 h = anchor(selected);
    if (rotatingHead) {
        // The head turns to the angle from its centre to the mouse. The sprite and the input are
        // rewritten only when that angle changes.
        const float a = editor::angleTo(h, m);
        if (a != sprites->getAngle(record.headKey)) {
            setHeadAngle(record, a);
            showNumber("angle_head", a * degreesPerRad);
        }
    } else if (rotatingHolder) {
        const QM::Rect* holder = sprites->getRect(record.holderKey);
        // The quarter turn is taken off again, undoing holderHandle's offset so the handle stays
        // under the mouse.
        const float b = static_cast<float>(
            static_cast<double>(editor::angleTo(QM::Vec2(holder->x, holder->y), m)) - quarterTurn);
        if (b != sprites->getAngle(record.holderKey)) {
            sprites->get(record.holderKey)->angle = b;
            showNumber("angle_holder", b * degreesPerRad);
        }
    } else if (resizingSight) {
        // Only the horizontal distance counts: the handle stays level with the head.
        const float r = std::max(m.x - h.x, minimumSight);
        if (r != record.sightRadius) {
            record.sightRadius = r;
            showNumber("radius", r);
        }
    }
}

void Enemies::fade(int index, float alpha)
{
    const EnemyRecord& record = records[static_cast<std::size_t>(index)];
    // Head and holder fade to the same alpha, so a camera fades as one piece.
    sprites->fadeTo(record.headKey, alpha, 0.05f, false, true, 0);
    sprites->fadeTo(record.holderKey, alpha, 0.05f, false, true, 0);
}

void Enemies::destroyObject(int index)
{
    // Erasing shifts every later camera's index down by one. nextKey is left as it is.
    const auto at = records.begin() + index;
    sprites->destroy(at->headKey);
    sprites->destroy(at->holderKey);
    records.erase(at);
}

void Enemies::addDefault(QM::Vec2 p) { add(p, 0.0f, 0.0f, defaultSightRadius); }

// The copy gets the source camera's angles and sight radius at the point m.
void Enemies::addCopy(int index, QM::Vec2 m)
{
    const EnemyRecord& record = records[static_cast<std::size_t>(index)];
    add(m, sprites->getAngle(record.headKey), sprites->getAngle(record.holderKey), record.sightRadius);
}

void Enemies::drawHandles(QM::Vec2 handleSize) const
{
    if (!hasSelection())
        return;
    const QM::Vec2 m = mouseInWorld();
    const QM::Vec2 h = anchor(selected);
    drawPickBox(h, pickSize, pickSize);
    const EnemyRecord& record = records[static_cast<std::size_t>(selected)];
    // The sight circle uses the selected camera's radius around the head centre.
    renderContext->drawCircle(h, QM::Color(0.5f, 0.5f, 0.0f, 1.0f), record.sightRadius, outlineThickness());

    // Handles darken under the mouse, where the box brightens.
    const float reach = handleSize.x / 2.0f;
    const QM::Rect* holder = sprites->getRect(record.holderKey);
    const QM::Vec2 turnCentres[] = {h, QM::Vec2(holder->x, holder->y)};
    const QM::Vec2 turnHandles[] = {headHandle(), holderHandle()};
    // The head handle turns about the head centre and the holder handle about the holder. Each
    // icon is rotated by the angle from its centre to the handle.
    for (int i = 0; i < 2; ++i) {
        const QM::Vec2 at = turnHandles[i];
        const QM::Color tint = editor::distance(m, at) < reach ? QM::Color(0.0f, 0.7f, 0.0f, 1.0f)
                                                       : QM::Color(0.0f, 1.0f, 0.0f, 1.0f);
        bitmaps->drawRotated("rotate", QM::Rect(at.x, at.y, handleSize.x, handleSize.y), QM::Vec2(0.5f, 0.5f), tint,
                             editor::angleTo(turnCentres[i], at));
    }
    const QM::Vec2 sight = sightHandle();
    // The sight handle follows the same darkening rule in yellow.
    const QM::Color tint =
        editor::distance(m, sight) < reach ? QM::Color(0.7f, 0.7f, 0.0f, 1.0f) : QM::Color(1.0f, 1.0f, 0.0f, 1.0f);
    bitmaps->drawTinted("resize", QM::Rect(sight.x, sight.y, handleSize.x, handleSize.y), true, tint);
}
