/*
 * Builds one panel's widgets in the owner's GUI system and keeps two lists of their keys and
 * kinds: created, in the order they were made, and order, which setVisible and draw walk. An
 * input's click goes to clicked, which starts or commits an edit, and its Enter slot goes to
 * committed. Both run refresh around a commit. endEdits and isEditing walk created, so they reach
 * every input whether or not it is in order.
 */
#include "level/PanelForm.h"

#include <utility>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Color.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/RenderContext.h"
#include "level/LevelModule.h"
#include "level/PanelNumber.h"

namespace {

const QM::Color white(1.0f, 1.0f, 1.0f, 1.0f);
const QM::Margins noMargins{0.0f, 0.0f, 0.0f, 0.0f};
// One design px in world px per world px of view width (1 / 1920) and height (1 / 1080).
constexpr float perDesignX = 0.00052083336f;
constexpr float perDesignY = 0.00092592591f;

} // namespace

// Only a reference is kept, so owner must outlive the form. Every later call reads the owner's
// gui, bitmaps, camera and panel fields.
PanelForm::PanelForm(LevelModule& owner) : owner(owner) {}

std::string PanelForm::number(float value) { return PanelNumber::format(value); }

void PanelForm::label(const std::string& key, const QM::Rect& rect, const std::string& text, int sizeIndex)
{
    owner.gui->createTextLabel(rect, "font", sizeIndex, white, text, key, noMargins);
    created.push_back({key, Kind::Label});
    // Each new widget resets order to the order of creation, so setOrder only takes effect when it
    // is called after the last widget is made.
    order = created;
}

void PanelForm::imageLabel(const std::string& key, const QM::Rect& rect, const std::string& text,
                           const std::string& imageKey)
{
    owner.gui->createImageTextLabel(rect, "font", white, text, owner.bitmaps->get(imageKey), key, noMargins);
    created.push_back({key, Kind::Label});
    order = created;
}

QM::ButtonCallbacks& PanelForm::button(const std::string& key, const QM::Rect& rect, const std::string& imageKey,
                                       const std::string& text, int sizeIndex)
{
    QM::GUISystem& gui = *owner.gui;
    QM::ButtonCallbacks& calls = gui.createButton(owner.bitmaps->get(imageKey), rect, key, true);
    // The lambdas hold the owner's GUI system by reference. They fade whichever key they are given
    // to 1.0 on entering and back to restAlpha on leaving.
    calls.setOnHoverEnter([&gui](const std::string& k) { gui.fadeTo(k, 1.0f); })
        .setOnHoverLeave([&gui](const std::string& k) { gui.fadeTo(k, restAlpha); });
    if (!text.empty()) {
        gui.setButtonTextStyle(key, "font", sizeIndex, white);
        gui.setButtonText(key, text, 1);
    }
    gui.setAlpha(key, restAlpha);
    created.push_back({key, Kind::Button});
    order = created;
    return calls;
}

void PanelForm::input(const std::string& key, const QM::Rect& rect, int maxLength, int sizeIndex,
                      const std::string& text, Commit commit, Guard editable, bool clearOnEdit)
{
    QM::TextInputCallbacks& calls = owner.gui->createTextInput(rect, 1, maxLength, "font", sizeIndex, white,
                                                               owner.bitmaps->get("button"), key, true, text, true,
                                                               noMargins);
    // The lambda holds this, so the form must outlive the input. commit and editable are copied
    // into the lambda.
    calls.setOnClick([this, commit, editable, clearOnEdit](const std::string& k) {
        clicked(k, commit, editable, clearOnEdit);
    });
    // The input's Enter slot.
    calls.setOnHoverLeave([this, commit](const std::string& k) { committed(k, commit); });
    created.push_back({key, Kind::Input});
    order = created;
}

void PanelForm::separator(float offset) { owner.separators.push_back(offset); }

void PanelForm::clicked(const std::string& key, const Commit& commit, const Guard& editable, bool clearOnEdit)
{
    // A refused click neither starts nor commits an edit; an empty Guard never refuses.
    if (editable && !editable())
        return;
    // The result is not checked for null, because only inputs made by input route their clicks
    // here.
    QM::TextInput* field = owner.gui->getTextInput(key);
    if (field->focused) {
        committed(key, commit);
        return;
    }
    // Refresh runs before the focus is set. Refresh is the step that ends edits, so running it
    // after would end this new edit as well.
    if (refresh)
        refresh();
    field->focused = true;
    owner.gui->setTextInputAlpha(key, 1.0f);
    if (clearOnEdit)
        owner.gui->setTextInputText(key, "");
}

void PanelForm::committed(const std::string& key, const Commit& commit)
{
    // Focus is not cleared here; the edit ends only if refresh ends it.
    if (commit)
        commit(key);
    if (refresh)
        refresh();
}

void PanelForm::setOrder(std::vector<std::string> keys)
{
    // The keys are moved out of the copy. A widget that was made but is left out of keys is no
    // longer shown, hidden or drawn by this form.
    order.clear();
    for (std::string& key : keys) {
        const Kind kind = kindOf(key);
        order.push_back({std::move(key), kind});
    }
}

PanelForm::Kind PanelForm::kindOf(const std::string& key) const
{
    for (const Entry& e : created)
        if (e.key == key)
            return e.kind;
    // A key the panel never made: looked up as a label, which the GUI store refuses loudly.
    return Kind::Label;
}

void PanelForm::setVisible(bool visible)
{
    QM::GUISystem& gui = *owner.gui;
    for (const Entry& e : order) {
        // Widgets outside order keep whatever visibility they had.
        if (e.kind == Kind::Button)
            gui.setVisible(e.key, visible);
        else if (e.kind == Kind::Label)
            gui.setTextLabelVisible(e.key, visible);
        else
            gui.setTextInputVisible(e.key, visible);
    }
}

void PanelForm::draw() const
{
    const QM::GUISystem& gui = *owner.gui;
    // Only the separators depend on panelVisible; the widget loop below runs either way.
    if (owner.panelVisible) {
        const QM::Camera& camera = *owner.camera;
        const QM::Rect& p = owner.panelRect;
        // Design units to world px under the editor camera; 2 design px thick.
        const float sx = camera.viewWidth * perDesignX, sy = camera.viewHeight * perDesignY;
        for (float s : owner.separators) {
            // With a 2880 x 1620 view, sx = sy = 1.5. A separator 50 below a panel top at y 100
            // lands at camera.y + 225, and its line is 3 px thick.
            const float y = camera.y + (p.y + s) * sy;
            owner.renderContext->drawLine(QM::Vec2(camera.x + p.x * sx, y), QM::Vec2(camera.x + (p.x + p.w) * sx, y),
                                          QM::Color(0.4f, 0.4f, 0.4f, 1.0f), 2.0f * sx);
        }
    }
    // Each draw shows its widget only while it is visible.
    for (const Entry& e : order) {
        if (e.kind == Kind::Button)
            gui.sprites.draw(e.key);
        else if (e.kind == Kind::Label)
            gui.drawTextLabel(e.key);
        else
            gui.drawTextInput(e.key);
    }
}

void PanelForm::endEdits()
{
    // Walks created, not order, so inputs left out of a custom order also leave their edit.
    for (const Entry& e : created) {
        if (e.kind != Kind::Input)
            continue;
        owner.gui->getTextInput(e.key)->focused = false;
        owner.gui->setTextInputAlpha(e.key, restAlpha);
    }
}

bool PanelForm::isEditing() const
{
    for (const Entry& e : created)
        if (e.kind == Kind::Input && owner.gui->getTextInput(e.key)->focused)
            return true;
    return false;
}
