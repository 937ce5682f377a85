/*
 * Shared editing for the object tabs: a selection index, dimming of the objects not selected,
 * picking and dragging with the mouse, adding, copying and removing within a per-kind limit, and
 * panel rows that several tabs reuse. An index with no existing object, such as objectCount(),
 * means nothing is selected. Mouse and key input change the selection; refreshPanel then writes
 * the selection number and calls showValues, while per-kind hooks such as anchor, picks, fade and
 * destroyObject act on the objects. A panel is built by startPanel, then its widgets, then
 * finishPanel.
 */
#include "actors/ObjectTab.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include "QMALengine/Camera.h"
#include "QMALengine/Color.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/Utilities.h"
#include "QMALengine/Log.h"
#include "level/LevelLimits.h"
#include "level/LevelWords.h"
#include "level/NoticeLook.h"
#include "level/PanelNumber.h"

namespace {

// Alphas of the selected object and of the others.
constexpr float selectedAlpha = 1.0f;
// Objects that are not selected stay at 0.4 alpha, and hidePanel dims every object to it.
constexpr float otherAlpha = 0.4f;
// One design px in world px per world px of view width.
constexpr float perDesignX = 0.00052083336f;
// The panel takes angles in degrees; the objects keep rad.
constexpr float radsPerDegree = 0.017453292f;

} // namespace

ObjectTab::ObjectTab(const QM::Services& services) : LevelModule(services), form(*this)
{
    form.refresh = [this] { refreshPanel(); };
}

ObjectTab::~ObjectTab() = default;

// perDesignX is 1/1920, so a 3 px line is 3 world px wide with a 1920-wide view and 6 with a
// 3840-wide view, the same on screen at every zoom.
float ObjectTab::outlineThickness() const { return lineWidth * camera->viewWidth * perDesignX; }

// The outline is brighter green while the mouse picks the selected object; nothing is drawn when
// the box is off screen.
void ObjectTab::drawPickBox(QM::Vec2 c, float w, float h) const
{
    const float halfW = w / 2.0f, halfH = h / 2.0f;
    if (!renderContext->isVisible(c.x, c.y, halfW, halfH))
        return;
    const QM::Color colour =
        picks(selected, mouseInWorld()) ? QM::Color(0.0f, 1.0f, 0.0f, 1.0f) : QM::Color(0.0f, 0.7f, 0.0f, 1.0f);
    al_draw_rectangle(c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH, colour.toAllegro(), outlineThickness());
}

// The point is moved to the centre of its pixel, and half a pixel of slack is added on each side:
// a centre x of 100 with width 200 accepts p.x from -1 to 200.
bool ObjectTab::inPickBox(QM::Vec2 c, float w, float h, QM::Vec2 p)
{
    return std::fabs(c.x - (p.x + 0.5f)) <= w / 2.0f + 0.5f && std::fabs(c.y - (p.y + 0.5f)) <= h / 2.0f + 0.5f;
}

QM::Vec2 ObjectTab::focusPoint(int index, Focus) const { return anchor(index); }

bool ObjectTab::hasSelection() const
{
    return selected >= 0 && selected < objectCount() && objectExists(selected);
}

// The old selection is dimmed before the index changes and the new one brightened after. An index
// with no object leaves nothing selected and the camera where it was; the camera focus is written
// only when cameraFocus is set.
void ObjectTab::selectIndex(int index, Focus why)
{
    if (hasSelection())
        fade(selected, otherAlpha);
    selected = index;
    if (hasSelection()) {
        fade(selected, selectedAlpha);
        if (cameraFocus) {
            const QM::Vec2 f = focusPoint(selected, why);
            cameraFocus[0] = f.x;
            cameraFocus[1] = f.y;
        }
    }
}

void ObjectTab::selectNext()
{
    // Stepping past the last object reaches objectCount(), which means no selection, and stops
    // there: with 3 objects, 2 goes to 3 and 3 stays at 3.
    if (selected < objectCount())
        selectIndex(selected + 1, Focus::Step);
    refreshPanel();
}

void ObjectTab::selectPrevious()
{
    // From no selection, or from any index past the end, this lands on the last object: with 3
    // objects, 3 or 10 goes to 2, and 0 stays at 0.
    if (selected > 0)
        selectIndex(std::min(selected, objectCount()) - 1, Focus::Step);
    refreshPanel();
}

void ObjectTab::removeSelected()
{
    if (!hasSelection())
        return;
    destroyObject(selected);
    // The selection moves back one, onto the object before the removed one. Removing index 0 keeps
    // 0, which is now the next object, or nothing if the list is empty.
    if (selected > 0)
        --selected;
    // The view stays where it is.
    if (hasSelection())
        fade(selected, selectedAlpha);
    refreshPanel();
}

bool ObjectTab::roomForOne()
{
    // limitNotice is set here and cleared only by showLimitNotice once there is room.
    limitNotice = objectCount() >= bound().most;
    return !limitNotice;
}

void ObjectTab::addObject()
{
    const bool room = roomForOne();
    // Under the centre of the editing area: the view's centre, half a panel width to the left and
    // half the toolbar's height down, design units scaled to the view.
    const QM::Camera& c = *camera;
    // With the camera at (0, 0), a 1920 x 1080 view and a panel 480 wide at y 100, this gives
    // (720, 590).
    const QM::Vec2 p(c.x + c.viewWidth / 2.0f - c.viewWidth / 1920.0f * panelRect.w / 2.0f,
                     c.y + c.viewHeight / 2.0f + c.viewHeight / 1080.0f * panelRect.y / 2.0f);
    if (hasSelection())
        fade(selected, otherAlpha);
    // Refused, the last object becomes the selection all the same.
    if (room)
        addDefault(p);
    // When the add is refused, the notice appears through refreshPanel's call to showLimitNotice.
    selected = objectCount() - 1;
    fade(selected, selectedAlpha);
    refreshPanel();
}

void ObjectTab::duplicateSelected()
{
    if (!hasSelection())
        return;
    if (!roomForOne()) {
        showLimitNotice();
        return;
    }
    addCopy(selected, mouseInWorld());
    // The selection stays on the original, so the copy, last in the list, is dimmed; the panel is
    // not refreshed.
    fade(objectCount() - 1, otherAlpha);
}

void ObjectTab::handleInput(const EditorView& view)
{
    if (input->keyPressed[ALLEGRO_KEY_C] && hasSelection() && cameraFocus) {
        const QM::Vec2 f = focusPoint(selected, Focus::KeyC);
        cameraFocus[0] = f.x;
        cameraFocus[1] = f.y;
    }
    if (input->keyPressed[ALLEGRO_KEY_Q])
        selectPrevious();
    if (input->keyPressed[ALLEGRO_KEY_E])
        selectNext();
    // Delete waits for the end of an edit: it empties the text being typed.
    if (input->keyPressed[ALLEGRO_KEY_DELETE] && !form.isEditing() && hasSelection())
        removeSelected();
    // Releasing button 1 ends a body drag and any handle drag, even while the mouse is over the
    // panel.
    if (!al_mouse_button_down(&input->mouse, 1)) {
        dragging = false;
        releaseHandles();
    }
    // A drag pauses while the mouse is over the panel or the toolbar.
    if (view.overPanel)
        return;

    const QM::Vec2 m = mouseInWorld();
    if (input->mousePressed[1]) {
        // A press starts at most one drag, whatever ran before it.
        dragging = false;
        releaseHandles();
        // A press with left Ctrl held copies the selected object at the mouse instead of picking.
        if (input->keyDown(ALLEGRO_KEY_LCTRL) && hasSelection()) {
            duplicateSelected();
        } else if (!(hasSelection() && grabHandle(m, view.handleSize))) {
            int hit = -1;
            // Where objects overlap, the selected one wins, so a press on it keeps it; otherwise
            // the lowest index that picks the point is taken.
            if (hasSelection() && picks(selected, m)) {
                hit = selected;
            } else {
                for (int i = 0; i < objectCount() && hit < 0; ++i)
                    if (objectExists(i) && picks(i, m))
                        hit = i;
            }
            if (hit != selected) {
                if (hasSelection())
                    fade(selected, otherAlpha);
                // A press on empty space selects nothing by setting selected to objectCount().
                selected = hit >= 0 ? hit : objectCount();
                if (hit >= 0)
                    fade(selected, selectedAlpha);
            }
            if (hit >= 0) {
                dragging = true;
                const QM::Vec2 a = anchor(selected);
                // An anchor of (100, 50) pressed at (130, 80) gives an offset of (30, 30); the
                // mouse at (200, 200) then puts the anchor at (170, 170), so the object does not
                // jump to the mouse.
                grabOffset = QM::Vec2(m.x - a.x, m.y - a.y);
            }
        }
        refreshPanel();
    }

    if (!hasSelection())
        return;
    if (dragging)
        moveAnchor(selected, QM::Vec2(m.x - grabOffset.x, m.y - grabOffset.y));
    else
        dragHandle(m);
}

void ObjectTab::refreshPanel()
{
    if (!form.isBuilt())
        return;
    // The number is shown 1-based: selected 0 shows 1, and no selection (selected equal to the
    // count) shows the count plus one.
    gui->setTextInputText("select", std::to_string(selected + 1));
    // Edits are ended before showValues writes the inputs.
    form.endEdits();
    showValues();
    showLimitNotice();
}

void ObjectTab::showLimitNotice()
{
    // The notice stays until there is room again.
    if (objectCount() < bound().most)
        limitNotice = false;
    // The notice shows only while the panel is visible and the limit has been hit.
    if (form.isBuilt())
        gui->setTextLabelVisible(bound().noticeKey, panelVisible && limitNotice);
}

std::string ObjectTab::leftOut() const
{
    const Bound b = bound();
    // Empty when nothing was left out; otherwise the count with the singular or plural word from
    // bound().
    return leftOutCount > 0 ? LevelLimits::counted(leftOutCount, b.one, b.many) : std::string();
}

bool ObjectTab::leavesOut()
{
    const Bound b = bound();
    if (objectCount() < b.most)
        return false;
    // Every refusal is counted, but only the first is logged: with a limit of 100, the 101st item
    // logs and counts 1, and the 102nd counts 2 silently.
    if (leftOutCount++ == 0)
        QM::logError("The level has more " + std::string(b.many) + " than the " + std::to_string(b.most) +
                     " a level may hold; the rest are left out");
    return true;
}

void ObjectTab::setAllOpaque()
{
    for (int i = 0; i < objectCount(); ++i)
        fade(i, selectedAlpha);
}

void ObjectTab::showPanel()
{
    panelVisible = true;
    grabOffset = QM::Vec2(0.0f, 0.0f);
    dragging = false;
    releaseHandles();
    if (!form.isBuilt())
        return;
    form.setVisible(true);
    if (hasSelection()) {
        fade(selected, selectedAlpha);
        refreshPanel();
    }
    showLimitNotice();
}

void ObjectTab::hidePanel()
{
    panelVisible = false;
    if (!form.isBuilt())
        return;
    form.setVisible(false);
    // panelVisible is already false here, so the notice check inside refreshPanel hides the limit
    // notice.
    refreshPanel();
    for (int i = 0; i < objectCount(); ++i)
        if (objectExists(i))
            fade(i, otherAlpha);
}

void ObjectTab::finishPanel(std::vector<std::string> keys)
{
    const Bound b = bound();
    const QM::Rect& p = panelRect;
    form.label(b.noticeKey, QM::Rect(p.x + p.w / 2.0f, p.y - 25.0f, p.w, 36.0f),
               "No more " + std::string(b.many) + ": " + std::to_string(b.most) + " is the most", 8);
    gui->setTextLabelBacking(b.noticeKey, NoticeLook::backing);
    keys.emplace_back(b.noticeKey);
    form.setOrder(std::move(keys));
    // Hiding dims every object; showing then brightens the selection and refreshes the panel, so a
    // newly built panel starts in step with the selection.
    hidePanel();
    showPanel();
}

void ObjectTab::startPanel(float* focus, const QM::Rect& panel)
{
    LevelModule::buildPanel(focus, panel);
    gui->setNextButtonsFont("font", 12, QM::Color(1.0f, 1.0f, 1.0f, 1.0f));
    separators = {0.0f};
}

ObjectTab::Columns ObjectTab::columns() const
{
    const QM::Rect& p = panelRect;
    return Columns{p.x + p.w / 6.0f, static_cast<float>(p.w * (2.0 / 7.0)), p.x + p.w / 14.0f,
                   p.x + p.w * (4.0f / 7.0f), p.w * (6.0f / 7.0f)};
}

void ObjectTab::positionRows(float titleX, float titleY, float xY, float yY)
{
    const Columns c = columns();
    const float w = panelRect.w;
    form.label("position_text", QM::Rect(titleX, titleY, w, 40.0f), "Position", 10);
    // Reset puts the anchor at (0, 0); each input takes the other coordinate from the current
    // anchor.
    resetButton("position_reset", QM::Rect(c.resetX, titleY, c.resetW, 40.0f),
                [this] { moveAnchor(selected, QM::Vec2(0.0f, 0.0f)); });
    form.label("position_x_text", QM::Rect(c.letterX, xY, w, 40.0f), "X", 10);
    valueInput("position_x", QM::Rect(c.fieldX, xY, c.fieldW, 50.0f),
               [this](float v) { moveAnchor(selected, QM::Vec2(v, anchor(selected).y)); });
    form.label("position_y_text", QM::Rect(c.letterX, yY, w, 40.0f), "Y", 10);
    valueInput("position_y", QM::Rect(c.fieldX, yY, c.fieldW, 50.0f),
               [this](float v) { moveAnchor(selected, QM::Vec2(anchor(selected).x, v)); });
}

void ObjectTab::angleRows(const std::string& key, const std::string& title, float titleX, float titleY, float inputY,
                          std::function<void()> reset, std::function<void(float)> set)
{
    const Columns c = columns();
    const float w = panelRect.w;
    form.label(key + "_text", QM::Rect(titleX, titleY, w, 40.0f), title, 10);
    resetButton(key + "_reset", QM::Rect(c.resetX, titleY, c.resetW, 40.0f), std::move(reset));
    form.label(key + "_deg_text", QM::Rect(c.letterX, inputY, w, 40.0f), "DEG", 9);
    // Typed degrees are turned into radians before set: 90 gives about 1.5708.
    valueInput(key, QM::Rect(c.fieldX, inputY, c.fieldW, 50.0f),
               [set = std::move(set)](float degrees) { set(degrees * radsPerDegree); });
}

void ObjectTab::placeAnchor(float& x, float& y, QM::Vec2 p, const std::string& xKey, const std::string& yKey)
{
    // An unchanged position writes nothing; a move writes both coordinates and shows both in the
    // two keyed inputs.
    if (x == p.x && y == p.y)
        return;
    x = p.x;
    y = p.y;
    showNumber(xKey, p.x);
    showNumber(yKey, p.y);
}

void ObjectTab::buildSelectionRows(float addY, float selectY, float removeY, float h)
{
    const QM::Rect& p = panelRect;
    // Typed, the number picks the object (1 the first); the edit starts on an empty text.
    form.input("select", QM::Rect(p.x + p.w / 2.0f, selectY, 150.0f, h), 6, 12, "",
               [this](const std::string&) { commitSelect(); }, {}, true);
    form.button("add", QM::Rect(p.x + p.w / 2.0f, addY, 350.0f, h), "button_g", "ADD", 12)
        .setOnClick([this](const std::string&) { addObject(); });
    form.button("remove", QM::Rect(p.x + p.w / 2.0f, removeY, 350.0f, h), "button_g", "REMOVE", 12)
        .setOnClick([this](const std::string&) { removeSelected(); });
    form.button("left", QM::Rect(p.x + p.w / 6.0f, selectY, 80.0f, h), "arrow_right", "", 12)
        .setOnClick([this](const std::string&) { selectPrevious(); });
    // The right arrow, mirrored.
    gui->sprites.setFlip("left", true, false);
    form.button("right", QM::Rect(p.x + p.w * (5.0f / 6.0f), selectY, 80.0f, h), "arrow_right", "", 12)
        .setOnClick([this](const std::string&) { selectNext(); });
    gui->setTextInputText("select", "1");
    gui->setTextInputAlpha("select", PanelForm::restAlpha);
}

void ObjectTab::commitSelect()
{
    // A text with no integer in it (or one too large to read) counts as 1.
    const std::string text = gui->getTextInputText("select");
    int n = 1;
    if (QM::isInteger(text)) {
        // Leading spaces are skipped before the number is read.
        const std::size_t start = text.find_first_not_of(' ');
        int v = 0;
        if (LevelWords::readInt(text.substr(start), v))
            n = v;
    }
    const int count = objectCount();
    // "3" with 5 objects selects index 2; "0" or "-4" selects 0; "9" selects index 5, which is no
    // selection.
    const int index = n <= 0 ? 0 : (n > count ? count : n - 1);
    selectIndex(index, Focus::SelectInput);
}

void ObjectTab::valueInput(const std::string& key, const QM::Rect& rect, std::function<void(float)> set,
                           std::optional<float> notNumber)
{
    // Nothing is set without a selection. A number goes to set; a text that is not a number goes
    // to set only as the fallback, when one is given; any other reading changes nothing.
    const auto commit = [this, set = std::move(set), notNumber](const std::string& k) {
        if (!hasSelection())
            return;
        float v = 0.0f;
        const PanelNumber::Reading reading = PanelNumber::read(gui->getTextInputText(k), v);
        if (reading == PanelNumber::Reading::Number)
            set(v);
        else if (reading == PanelNumber::Reading::NotNumber && notNumber)
            set(*notNumber);
    };
    form.input(key, rect, 10, 8, "0.0", commit, [this] { return hasSelection(); });
}

void ObjectTab::resetButton(const std::string& key, const QM::Rect& rect, std::function<void()> reset)
{
    // The reset runs only with a selection, and the panel is refreshed afterwards so the inputs
    // show the new values.
    form.button(key, rect, "button_g", "RESET", 8).setOnClick([this, reset = std::move(reset)](const std::string&) {
        if (!hasSelection())
            return;
        reset();
        refreshPanel();
    });
}

void ObjectTab::showNumber(const std::string& key, float value)
{
    gui->setTextInputText(key, PanelForm::number(value));
}
