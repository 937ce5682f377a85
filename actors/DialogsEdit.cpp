// The dialog tab's editing in the view: picking, moving and resizing trigger areas, the keys,
// the text viewer and the preview card.

#include "actors/Dialogs.h"

#include <algorithm>
#include <cmath>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Color.h"
#include "QMALengine/DialogSystem.h"
#include "QMALengine/Display.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "QMALengine/RenderContext.h"
#include "level/PanelNumber.h"

namespace {

const char* const viewerKey = "text_viewer";
const char* const previewKey = "preview";
// The smallest side the resize handle leaves, world px.
constexpr float smallestSide = 5.0f;

// The 1 x 1 px square at the point meets the area; touching counts.
bool areaHolds(const QM::Rect& a, QM::Vec2 m)
{
    return std::fabs(a.x + a.w / 2.0f - (m.x + 0.5f)) <= a.w / 2.0f + 0.5f &&
           std::fabs(a.y + a.h / 2.0f - (m.y + 0.5f)) <= a.h / 2.0f + 0.5f;
}

bool onHandle(QM::Vec2 corner, QM::Vec2 m, QM::Vec2 handleSize)
{
    return std::hypot(m.x - corner.x, m.y - corner.y) < handleSize.x / 2.0f;
}

} // namespace

QM::Vec2 Dialogs::worldMouse() const
{
    return camera->windowToWorld(QM::Vec2(static_cast<float>(input->mouse.x), static_cast<float>(input->mouse.y)),
                                 services.display->windowWidth, services.display->windowHeight);
}

bool Dialogs::hasSelection() const { return !records.empty() && selected >= 0 && selected < static_cast<int>(records.size()); }

void Dialogs::focusOnSelected()
{
    const QM::Rect& a = records[static_cast<std::size_t>(selected)].triggerArea;
    if (cameraFocus) {
        cameraFocus[0] = a.x + a.w / 2.0f;
        cameraFocus[1] = a.y + a.h / 2.0f;
    }
}

void Dialogs::handleInput(bool overPanel, QM::Vec2 handleSize)
{
    const QM::Vec2 m = worldMouse();
    const bool typing = isTextViewerEditing();
    if (input->keyPressed[ALLEGRO_KEY_C] && !typing && hasSelection())
        focusOnSelected();
    if (input->keyPressed[ALLEGRO_KEY_Q])
        selectPrevious();
    if (input->keyPressed[ALLEGRO_KEY_E])
        selectNext();
    if (input->keyPressed[ALLEGRO_KEY_DELETE] && !isTyping() && hasSelection())
        removeSelected();
    if (!al_mouse_button_down(&input->mouse, 1))
        dragging = resizing = false;
    const bool pressed = input->mousePressed[1];
    if (overPanel) {
        if (pressed && dialogSystem->cards.find(previewKey))
            dialogSystem->destroyCard(previewKey);
        return;
    }
    if (pressed) {
        if (dialogSystem->cards.find(previewKey)) {
            // The first click only closes the preview.
            dialogSystem->destroyCard(previewKey);
        } else if (input->keyDown(ALLEGRO_KEY_LCTRL) && hasSelection()) {
            duplicateSelected();
        } else if (hasSelection() && onHandle(QM::Vec2(records[static_cast<std::size_t>(selected)].triggerArea.x +
                                                            records[static_cast<std::size_t>(selected)].triggerArea.w,
                                                        records[static_cast<std::size_t>(selected)].triggerArea.y +
                                                            records[static_cast<std::size_t>(selected)].triggerArea.h),
                                               m, handleSize)) {
            resizing = true;
        } else {
            int chosen = static_cast<int>(records.size());
            if (hasSelection() && areaHolds(records[static_cast<std::size_t>(selected)].triggerArea, m)) {
                chosen = selected;
            } else {
                for (std::size_t i = 0; i < records.size(); ++i)
                    if (areaHolds(records[i].triggerArea, m)) {
                        chosen = static_cast<int>(i);
                        break;
                    }
            }
            // Typed text goes into the dialog it was opened for, before the selection moves.
            if (chosen != selected)
                commitTextViewer();
            selected = chosen;
            if (hasSelection()) {
                const QM::Rect& a = records[static_cast<std::size_t>(selected)].triggerArea;
                dragging = true;
                grabOffset = QM::Vec2(m.x - a.x, m.y - a.y);
            }
        }
        refreshPanel();
    }
    if (!hasSelection())
        return;
    QM::Rect& a = records[static_cast<std::size_t>(selected)].triggerArea;
    if (dragging) {
        const QM::Vec2 moved(m.x - grabOffset.x, m.y - grabOffset.y);
        if (moved.x != a.x || moved.y != a.y) {
            a.x = moved.x;
            a.y = moved.y;
            gui->setTextInputText("trigger_area_x", PanelNumber::format(a.x));
            gui->setTextInputText("trigger_area_y", PanelNumber::format(a.y));
        }
    } else if (resizing) {
        const float w = std::max(m.x - a.x, smallestSide), h = std::max(m.y - a.y, smallestSide);
        if (w != a.w || h != a.h) {
            a.w = w;
            a.h = h;
            gui->setTextInputText("trigger_area_w", PanelNumber::format(a.w));
            gui->setTextInputText("trigger_area_h", PanelNumber::format(a.h));
        }
    }
}

void Dialogs::drawHandles(QM::Vec2 handleSize) const
{
    const QM::Vec2 m = worldMouse();
    // Hairlines: one pixel wide at every zoom.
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
    const QM::Rect& a = records[static_cast<std::size_t>(selected)].triggerArea;
    const QM::Vec2 corner(a.x + a.w, a.y + a.h);
    const QM::Color tint =
        onHandle(corner, m, handleSize) ? QM::Color(0.7f, 0.7f, 0.0f, 1.0f) : QM::Color(1.0f, 1.0f, 0.0f, 1.0f);
    bitmaps->drawTinted("resize", QM::Rect(corner, handleSize), true, tint);
}

void Dialogs::duplicateSelected()
{
    if (!hasSelection())
        return;
    // A copy of the record: add may move the list.
    const DialogRecord d = records[static_cast<std::size_t>(selected)];
    const QM::Vec2 m = worldMouse();
    add(d.titleSize, d.textSize, d.title, d.text, d.delay,
        QM::Rect(m.x - d.triggerArea.w / 2.0f, m.y - d.triggerArea.h / 2.0f, d.triggerArea.w, d.triggerArea.h));
}

void Dialogs::selectNext()
{
    if (isTextViewerEditing())
        return;
    if (selected < static_cast<int>(records.size()))
        ++selected;
    if (hasSelection())
        focusOnSelected();
    gui->setTextInputText("select", std::to_string(selected + 1));
    refreshPanel();
}

void Dialogs::selectPrevious()
{
    if (isTextViewerEditing())
        return;
    if (selected > 0)
        --selected;
    if (hasSelection())
        focusOnSelected();
    gui->setTextInputText("select", std::to_string(selected + 1));
    refreshPanel();
}

void Dialogs::removeSelected()
{
    commitTextViewer();
    records.erase(records.begin() + selected);
    if (selected > 0)
        --selected;
    gui->setTextInputText("select", std::to_string(selected + 1));
    refreshPanel();
}

bool Dialogs::isTextViewerEditing() const
{
    const QM::TextInput* viewer = gui->inputs.find(viewerKey);
    return viewer && viewer->focused;
}

bool Dialogs::isTyping() const
{
    for (const std::string& key : gui->inputs.keys())
        if (gui->inputs.find(key)->focused)
            return true;
    return false;
}

void Dialogs::openTextViewer()
{
    gui->setTextInputVisible(viewerKey, true);
    gui->getTextInput(viewerKey)->focused = true;
}

void Dialogs::commitTextViewer()
{
    if (!isTextViewerEditing())
        return;
    gui->setTextInputVisible(viewerKey, false);
    gui->getTextInput(viewerKey)->focused = false;
    if (!hasSelection())
        return;
    DialogRecord& d = records[static_cast<std::size_t>(selected)];
    (textViewerTarget ? d.title : d.text) = gui->getTextInputText(viewerKey);
}

void Dialogs::preview()
{
    refreshPanel();
    if (!hasSelection())
        return;
    const DialogRecord& d = records[static_cast<std::size_t>(selected)];
    applyCardLook(d);
    // Centred on the editing area rather than the screen.
    const QM::Rect rect(710.0f - panelRect.w / 2.0f, 290.0f + panelRect.y / 2.0f, 500.0f, 500.0f);
    dialogSystem->createCard("design", rect, d.title, d.text, previewKey);
    dialogSystem->getCard(previewKey)->open = true;
}
