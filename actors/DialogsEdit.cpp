// The dialog tab's editing in the view: what the shared object editing needs to know of a trigger
// area, its resize handle, and the tab's own order of a click.

#include "actors/Dialogs.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Color.h"
#include "QMALengine/DialogSystem.h"
#include "QMALengine/Input.h"
#include "QMALengine/RenderContext.h"

namespace {

const char* const previewKey = "preview";
// The smallest side the resize handle leaves, world px.
constexpr float smallestSide = 5.0f;

bool onHandle(QM::Vec2 corner, QM::Vec2 m, QM::Vec2 handleSize)
{
    return std::hypot(m.x - corner.x, m.y - corner.y) < handleSize.x / 2.0f;
}

QM::Vec2 bottomRight(const QM::Rect& a) { return QM::Vec2(a.x + a.w, a.y + a.h); }

} // namespace

QM::Vec2 Dialogs::anchor(int index) const
{
    const QM::Rect& a = records[static_cast<std::size_t>(index)].triggerArea;
    return QM::Vec2(a.x, a.y);
}

void Dialogs::moveAnchor(int index, QM::Vec2 p)
{
    QM::Rect& a = records[static_cast<std::size_t>(index)].triggerArea;
    placeAnchor(a.x, a.y, p, "trigger_area_x", "trigger_area_y");
}

QM::Vec2 Dialogs::focusPoint(int index, Focus) const
{
    const QM::Rect& a = records[static_cast<std::size_t>(index)].triggerArea;
    return QM::Vec2(a.x + a.w / 2.0f, a.y + a.h / 2.0f);
}

bool Dialogs::picks(int index, QM::Vec2 m) const
{
    const QM::Rect& a = records[static_cast<std::size_t>(index)].triggerArea;
    return inPickBox(QM::Vec2(a.x + a.w / 2.0f, a.y + a.h / 2.0f), a.w, a.h, m);
}

bool Dialogs::grabHandle(QM::Vec2 m, QM::Vec2 handleSize)
{
    resizing = onHandle(bottomRight(records[static_cast<std::size_t>(selected)].triggerArea), m, handleSize);
    return resizing;
}

void Dialogs::dragHandle(QM::Vec2 m)
{
    if (!resizing)
        return;
    QM::Rect& a = records[static_cast<std::size_t>(selected)].triggerArea;
    const float w = std::max(m.x - a.x, smallestSide), h = std::max(m.y - a.y, smallestSide);
    if (w == a.w && h == a.h)
        return;
    a.w = w;
    a.h = h;
    showNumber("trigger_area_w", a.w);
    showNumber("trigger_area_h", a.h);
}

void Dialogs::handleInput(const EditorView& view)
{
    const bool pressed = input->mousePressed[1];
    // Keys and presses this update's editing must not see; given back afterwards.
    std::vector<std::pair<bool*, bool>> held;
    const auto hold = [&held](bool& flag) {
        held.emplace_back(&flag, flag);
        flag = false;
    };
    if (isTextViewerEditing()) {
        // C, Q, E and Delete are typing while the viewer is open.
        for (int keycode : {ALLEGRO_KEY_C, ALLEGRO_KEY_Q, ALLEGRO_KEY_E, ALLEGRO_KEY_DELETE})
            hold(input->keyPressed[keycode]);
        // A click in the view ends the typing, its text into its dialog, before it picks.
        if (pressed && !view.overPanel)
            commitTextViewer();
    }
    const bool closesPreview = pressed && dialogSystem->cards.find(previewKey);
    if (closesPreview) {
        // The click only closes the preview.
        dialogSystem->destroyCard(previewKey);
        hold(input->mousePressed[1]);
    }
    ObjectTab::handleInput(view);
    for (auto& [flag, value] : held)
        *flag = value;
    if (closesPreview && !view.overPanel)
        refreshPanel();
}

void Dialogs::drawHandles(QM::Vec2 handleSize) const
{
    const QM::Vec2 m = mouseInWorld();
    // Hairlines (lineWidth stays 0): one pixel wide at every zoom.
    const float thickness = camera->viewWidth / 1920.0f * lineWidth;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QM::Rect& a = records[i].triggerArea;
        if (!renderContext->isVisible(a.x + a.w / 2.0f, a.y + a.h / 2.0f, a.w / 2.0f, a.h / 2.0f))
            continue;
        const QM::Color colour = static_cast<int>(i) == selected ? QM::Color(1.0f, 0.0f, 0.0f, 1.0f)
                                                                 : QM::Color(0.5f, 0.0f, 0.0f, 1.0f);
        al_draw_rectangle(a.x, a.y, a.x + a.w, a.y + a.h, colour.toAllegro(), thickness);
    }
    if (!hasSelection())
        return;
    const QM::Vec2 corner = bottomRight(records[static_cast<std::size_t>(selected)].triggerArea);
    const QM::Color tint =
        onHandle(corner, m, handleSize) ? QM::Color(0.7f, 0.7f, 0.0f, 1.0f) : QM::Color(1.0f, 1.0f, 0.0f, 1.0f);
    bitmaps->drawTinted("resize", QM::Rect(corner, handleSize), true, tint);
}
