// Editing boxes, circles and backgrounds in the view: the mouse picks, drags, resizes and turns
// the selected object; keys step, centre, copy and remove.

#include "props/ImageObjects.h"

#include <algorithm>
#include <cmath>

#include <allegro5/allegro.h>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/ExtBitmap.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "game/EditorGeometry.h"
#include "level/PanelNumber.h"

namespace {

// rad to the degrees the panel shows.
constexpr float degPerRad = 57.29578f;
// World px beyond half the object's width where the rotate handle sits, on its own x axis.
constexpr float rotateHandleGap = 40.0f;

QM::Vec2 centreOf(const QM::Rect& r) { return QM::Vec2(r.x + r.w / 2.0f, r.y + r.h / 2.0f); }

} // namespace

QM::Vec2 ImageObjects::rotateHandle(const QM::Rect& r, float angle) const
{
    const QM::Vec2 o = centreOf(r);
    const float reach = r.w / 2.0f + rotateHandleGap;
    return QM::Vec2(o.x + reach * std::cos(angle), o.y + reach * std::sin(angle));
}

bool ImageObjects::hits(int index, QM::Vec2 m) const
{
    const std::string key = keyAt(index);
    const QM::Rect& r = *sprites->getRect(key);
    if (isRound())
        return editor::distance(m, centreOf(r)) < r.w / 2.0f;
    return editor::rectsOverlapRotated(r, QM::Rect(m.x, m.y, 1.0f, 1.0f), sprites->getAngle(key));
}

void ImageObjects::handleInput(const EditorView& view)
{
    // Before the editor is built there is no panel to refresh.
    if (widgets.empty())
        return;
    const QM::Vec2 m = mouseInWorld();
    const float radius = view.handleSize.x / 2.0f;

    if (input->keyPressed[ALLEGRO_KEY_C] && hasSelection() && !(centreWaitsForPath() && isPathEditing())) {
        const QM::Vec2 o = centreOf(*selectedRect());
        cameraFocus[0] = o.x;
        cameraFocus[1] = o.y;
    }
    if (input->keyPressed[ALLEGRO_KEY_Q])
        selectPrevious();
    if (input->keyPressed[ALLEGRO_KEY_E])
        selectNext();
    if (input->keyPressed[ALLEGRO_KEY_DELETE]) {
        bool typing = false;
        for (const std::string& key : inputKeys())
            typing = typing || gui->getTextInput(key)->focused;
        if (!typing)
            removeSelected();
    }
    const bool held = al_mouse_button_down(&input->mouse, 1);
    if (!held && !isBackground())
        dragging = resizing = rotating = false;
    // Over the top bar or the panel an edit pauses where it is and resumes when the mouse returns.
    if (view.overPanel)
        return;
    if (input->mousePressed[1]) {
        click(m, radius);
        refreshPanel();
    } else if (!held && isBackground()) {
        dragging = resizing = rotating = false;
    }
    if (hasSelection())
        follow(m);
}

void ImageObjects::click(QM::Vec2 m, float radius)
{
    // A press whose release no update saw still starts afresh: a click sets at most one edit.
    dragging = resizing = rotating = false;
    clearRefusal();
    if (input->keyDown(ALLEGRO_KEY_LCTRL) && hasSelection()) {
        duplicateSelected();
        return;
    }
    if (hasSelection()) {
        const QM::Rect& r = *selectedRect();
        if (editor::distance(m, QM::Vec2(r.x + r.w, r.y + r.h)) < radius)
            resizing = true;
        else if (editor::distance(m, rotateHandle(r, sprites->getAngle(keyAt(selected)))) < radius)
            rotating = true;
    }
    if (resizing || rotating)
        return;
    int picked = -1;
    if (hasSelection() && hits(selected, m)) {
        picked = selected;
    } else {
        for (int i = 0; i < objectCount() && picked < 0; ++i)
            if (hits(i, m))
                picked = i;
        if (hasSelection())
            fadeObject(selected, 0.4f);
        selected = picked < 0 ? objectCount() : picked;
        if (picked >= 0)
            fadeObject(selected, 1.0f);
    }
    if (picked < 0)
        return;
    const QM::Rect& r = *selectedRect();
    // A background picked at its resize corner is resized at once.
    if (isBackground() && editor::distance(m, QM::Vec2(r.x + r.w, r.y + r.h)) < radius) {
        resizing = true;
        return;
    }
    dragging = true;
    grabOffset = QM::Vec2(m.x - r.x, m.y - r.y);
}

void ImageObjects::follow(QM::Vec2 m)
{
    QM::Rect& r = *selectedRect();
    const QM::Rect old = r;
    if (dragging) {
        // Past what play builds the object stays where it was last taken.
        tryPlace(QM::Rect(m.x - grabOffset.x, m.y - grabOffset.y, old.w, old.h), false);
        if (r.x != old.x || r.y != old.y) {
            gui->setTextInputText("position_x", PanelNumber::format(r.x));
            gui->setTextInputText("position_y", PanelNumber::format(r.y));
        }
    } else if (resizing) {
        const float dx = m.x - r.x, dy = m.y - r.y;
        float w = std::max(dx, minimumSize), h = std::max(dy, minimumSize);
        // The ratio needs two sides to compare; an object without one is resized freely.
        if ((isRound() || sizeLock) && old.w > 0.0f && old.h > 0.0f) {
            const float hx = dx * (1.0f / old.w) * old.h;
            const float wy = dy * (1.0f / old.h) * old.w;
            if (dy > hx) {
                w = dx;
                h = hx;
                if (hx < minimumSize) {
                    w = (1.0f / old.h) * minimumSize * old.w;
                    h = minimumSize;
                }
            } else {
                w = wy;
                h = dy;
                if (wy < minimumSize) {
                    w = minimumSize;
                    h = (1.0f / old.w) * minimumSize * old.h;
                }
            }
            // The side taken from the mouse may still be below the minimum: hold both above it
            // with the ratio kept.
            if (w < minimumSize || h < minimumSize) {
                const float grow = std::max(minimumSize / w, minimumSize / h);
                w *= grow;
                h *= grow;
            }
        }
        if (std::isfinite(w) && std::isfinite(h)) {
            // Past a bound the drag stops at the last size within it, and the notice says why.
            const QM::Rect wanted(r.x, r.y, w, h);
            const std::string why = placeRefusal(old, wanted, true);
            r = why.empty() ? wanted : lastSizeWithin(old, wanted);
            if (!why.empty())
                refuse(why);
        }
        if (r.w != old.w || r.h != old.h) {
            gui->setTextInputText("size_x", PanelNumber::format(r.w));
            gui->setTextInputText("size_y", PanelNumber::format(r.h));
        }
    } else if (rotating) {
        QM::ExtBitmap* sprite = sprites->get(keyAt(selected));
        const float before = sprite->angle;
        sprite->angle = editor::angleTo(centreOf(r), m);
        if (sprite->angle != before)
            gui->setTextInputText("angle", PanelNumber::format(sprite->angle * degPerRad));
    }
}

void ImageObjects::drawHandles(QM::Vec2 handleSize) const
{
    if (!hasSelection())
        return;
    const QM::Vec2 m = mouseInWorld();
    const float radius = handleSize.x / 2.0f;
    const QM::Rect& r = *selectedRect();
    const QM::Vec2 corner(r.x + r.w, r.y + r.h);
    const QM::Vec2 turn = rotateHandle(r, sprites->getAngle(keyAt(selected)));
    // A handle under the mouse darkens: the one a click there grabs.
    const QM::Color resizeTint =
        editor::distance(m, corner) < radius ? QM::Color(0.7f, 0.7f, 0.0f, 1.0f) : QM::Color(1.0f, 1.0f, 0.0f, 1.0f);
    const QM::Color rotateTint =
        editor::distance(m, turn) < radius ? QM::Color(0.0f, 0.7f, 0.0f, 1.0f) : QM::Color(0.0f, 1.0f, 0.0f, 1.0f);
    bitmaps->drawTinted("resize", QM::Rect(corner.x, corner.y, handleSize.x, handleSize.y), true, resizeTint);
    bitmaps->drawRotated("rotate", QM::Rect(turn.x, turn.y, handleSize.x, handleSize.y), QM::Vec2(0.5f, 0.5f),
                         rotateTint, editor::angleTo(centreOf(r), turn));
}
