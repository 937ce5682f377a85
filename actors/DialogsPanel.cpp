// The dialog tab of the level editor: its side panel, the text viewer beside it and what each
// widget does.

#include "actors/Dialogs.h"

#include <algorithm>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Color.h"
#include "QMALengine/DialogSystem.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Utilities.h"
#include "level/LevelWords.h"
#include "level/PanelNumber.h"

namespace {

// Font size indices a card can show (points / 3).
constexpr int smallestSize = 5;
constexpr int largestSize = 100;
// s; below 0 the card stays open until its button is clicked.
constexpr float noDelay = -1.0f;

const char* const viewerKey = "text_viewer";
const char* const previewKey = "preview";
// Captions a little above the middle of their buttons, in the button image's px.
const QM::Margins raisedCaption{0.0f, 0.0f, 0.0f, 5.0f};

// The leading integer of a text that passes the integer check; false when there is none or it
// does not fit an int.
bool readInteger(const std::string& text, int& value)
{
    if (!QM::isInteger(text))
        return false;
    const std::size_t start = text.find_first_not_of(' ');
    return start != std::string::npos && LevelWords::readInt(text.substr(start), value);
}

} // namespace

void Dialogs::buildPanel(float* focus, const QM::Rect& panel)
{
    startPanel(focus, panel);
    // The card design is made at load; runs need it before any editor exists.
    clear();

    // Nineteen rows down the panel, design units.
    const QM::Rect& p = panelRect;
    const auto row = [&p](int k) { return p.y + p.h * (static_cast<float>(k) / 19.0f) + 22.5f; };
    const auto at = [&p](float share) { return p.x + p.w * share; };
    const Columns c = columns();

    form.button("show_dialog", QM::Rect(at(0.5f), p.y + 45.0f, 350.0f, 45.0f), "button_g", "", 12)
        .setOnClick([this](const std::string&) { preview(); });
    gui->setButtonTextMargins("show_dialog", raisedCaption);
    gui->setButtonText("show_dialog", "PREVIEW DIALOG", 1);
    form.separator(p.h * 0.08736842f);
    buildSelectionRows(p.y + (p.h * (1.0f / 19.0f) + p.h * (1.0f / 19.0f)) + 22.5f, row(3), row(4), 45.0f);
    // At 45 px high the large captions reach the darker rim along the button's foot, which then
    // reads as a line struck through them: raised as this panel's other 45 px buttons are.
    for (const char* key : {"add", "remove"})
        gui->setButtonTextMargins(key, raisedCaption);
    // The arrows wait while the viewer is open, as Q and E do.
    gui->getButton("left")->callbacks.setOnClick([this](const std::string&) {
        if (!isTextViewerEditing())
            selectPrevious();
    });
    gui->getButton("right")->callbacks.setOnClick([this](const std::string&) {
        if (!isTextViewerEditing())
            selectNext();
    });
    form.separator(p.h * 5.0f / 19.0f);

    form.label("trigger_area_text", QM::Rect(at(2.0f / 3.0f), row(5), p.w, 40.0f), "Trigger Area", 10);
    resetButton("trigger_area_reset", QM::Rect(at(1.0f / 6.0f), row(5), p.w / 3.5f, 40.0f), [this] {
        records[static_cast<std::size_t>(selected)].triggerArea = QM::Rect(0.0f, 0.0f, 1920.0f, 1080.0f);
    });
    const char* const sides[] = {"x", "y", "w", "h"};
    for (int i = 0; i < 4; ++i) {
        const std::string key = std::string("trigger_area_") + sides[i];
        std::string letter(1, static_cast<char>(sides[i][0] - 'a' + 'A'));
        form.label(key + "_text", QM::Rect(c.letterX, row(6 + i), p.w, 40.0f), letter, 10);
        const int side = i;
        if (side < 2) {
            valueInput(key, QM::Rect(c.fieldX, row(6 + i), c.fieldW, 45.0f), [this, side](float v) {
                (side == 0 ? records[static_cast<std::size_t>(selected)].triggerArea.x
                           : records[static_cast<std::size_t>(selected)].triggerArea.y) = v;
            });
        } else {
            // A text that is no number empties the side; no side is negative.
            valueInput(
                key, QM::Rect(c.fieldX, row(6 + i), c.fieldW, 45.0f),
                [this, side](float v) {
                    (side == 2 ? records[static_cast<std::size_t>(selected)].triggerArea.w
                               : records[static_cast<std::size_t>(selected)].triggerArea.h) = std::max(v, 0.0f);
                },
                0.0f);
        }
    }
    form.separator(p.h * 10.5f / 19.0f);

    // Whole size indices only, kept to what the font store draws.
    const auto sizeCommit = [this](const std::string& key) {
        int n = 0;
        if (!hasSelection() || !readInteger(gui->getTextInputText(key), n))
            return;
        DialogRecord& d = records[static_cast<std::size_t>(selected)];
        (key == "title_size" ? d.titleSize : d.textSize) = std::clamp(n, smallestSize, largestSize);
    };
    const auto editable = [this] { return hasSelection(); };
    form.label("title_size_text", QM::Rect(at(3.0f / 14.0f), row(11), p.w, 40.0f), "TITLE SIZE", 8);
    form.input("title_size", QM::Rect(at(5.0f / 7.0f), row(11), p.w * (4.0f / 7.0f), 45.0f), 10, 8, "0", sizeCommit,
               editable);
    form.label("text_size_text", QM::Rect(at(3.0f / 14.0f), row(12), p.w, 40.0f), "TEXT SIZE", 8);
    form.input("text_size", QM::Rect(at(5.0f / 7.0f), row(12), p.w * (4.0f / 7.0f), 45.0f), 10, 8, "0", sizeCommit,
               editable);
    form.button("set_title", QM::Rect(at(0.5f), row(13), 350.0f, 45.0f), "button_g", "", 12)
        .setOnClick([this](const std::string&) { openTextViewer(true); });
    form.button("set_text", QM::Rect(at(0.5f), row(14), 350.0f, 45.0f), "button_g", "", 12)
        .setOnClick([this](const std::string&) { openTextViewer(false); });
    for (const char* key : {"set_title", "set_text"}) {
        gui->setButtonTextMargins(key, raisedCaption);
        gui->setButtonText(key, key == std::string("set_title") ? "SET TITLE" : "SET TEXT", 1);
    }
    form.separator(p.h * 15.5f / 19.0f);

    form.button("delay_use", QM::Rect(at(0.5f), row(16), 350.0f, 45.0f), "button_g", "DELAY: OFF", 11)
        .setOnClick([this](const std::string&) {
            // Switched by what "delay" shows: a negative delay turns it on at 1 s.
            float v = 0.0f;
            if (hasSelection() &&
                PanelNumber::read(gui->getTextInputText("delay"), v) == PanelNumber::Reading::Number)
                records[static_cast<std::size_t>(selected)].delay = v < 0.0f ? 1.0f : noDelay;
            refreshPanel();
        });
    form.label("delay_sec_text", QM::Rect(c.letterX, row(17), p.w, 40.0f), "SEC", 9);
    // A negative delay is stored as "off"; a text that is no number gives 1 s.
    valueInput(
        "delay", QM::Rect(c.fieldX, row(17), c.fieldW, 45.0f),
        [this](float v) { records[static_cast<std::size_t>(selected)].delay = v < 0.0f ? noDelay : v; }, 1.0f);

    // The text viewer: six lines of typing on the card's own page, left of the panel. Any click
    // on it or Enter ends the typing.
    gui->createTextInput(QM::Rect(p.x - 310.0f, p.y + 300.0f, 300.0f, 300.0f), 6, 150, "font", 8,
                         QM::Color(1.0f, 1.0f, 1.0f, 1.0f), bitmaps->get("design_bg"), viewerKey, false, "", false,
                         QM::Margins{10.0f, 10.0f, 10.0f, 10.0f})
        .setOnClick([this](const std::string&) { refreshPanel(); })
        .setOnHoverLeave([this](const std::string&) { refreshPanel(); });
    gui->setTextInputVisible(viewerKey, false);

    finishPanel({"show_dialog", "add", "left", "select", "right", "remove", "trigger_area_text",
                "trigger_area_reset", "trigger_area_x_text", "trigger_area_x", "trigger_area_y_text",
                "trigger_area_y", "trigger_area_w_text", "trigger_area_w", "trigger_area_h_text", "trigger_area_h",
                "title_size_text", "title_size", "text_size_text", "text_size", "set_title", "set_text",
                "delay_use", "delay_sec_text", "delay"});
}

void Dialogs::drawPanel() const
{
    form.draw();
    gui->drawTextInput(viewerKey);
}

void Dialogs::showValues()
{
    // Every refresh ends the preview and the typing in the viewer.
    if (dialogSystem->cards.find(previewKey))
        dialogSystem->destroyCard(previewKey);
    commitTextViewer();
    gui->setButtonText("delay_use", "DELAY: OFF", 1);
    if (!hasSelection()) {
        for (const char* key :
             {"trigger_area_x", "trigger_area_y", "trigger_area_w", "trigger_area_h", "title_size", "text_size"})
            gui->setTextInputText(key, "0.00");
        gui->setTextInputText("delay", "-1.00");
        return;
    }
    const DialogRecord& d = records[static_cast<std::size_t>(selected)];
    showNumber("trigger_area_x", d.triggerArea.x);
    showNumber("trigger_area_y", d.triggerArea.y);
    showNumber("trigger_area_w", d.triggerArea.w);
    showNumber("trigger_area_h", d.triggerArea.h);
    gui->setTextInputText("title_size", std::to_string(d.titleSize));
    gui->setTextInputText("text_size", std::to_string(d.textSize));
    showNumber("delay", d.delay);
    gui->setButtonText("delay_use", d.delay < 0.0f ? "DELAY: OFF" : "DELAY: ON", 1);
}

void Dialogs::addDefault(QM::Vec2 p)
{
    // Typing goes into the dialog it was opened for, before the new one is selected.
    commitTextViewer();
    add(20, 15, "Title", "Text", noDelay, QM::Rect(p.x - 100.0f, p.y - 100.0f, 200.0f, 200.0f));
}

void Dialogs::addCopy(int index, QM::Vec2 m)
{
    // A copy of the record: add may move the list.
    const DialogRecord d = records[static_cast<std::size_t>(index)];
    add(d.titleSize, d.textSize, d.title, d.text, d.delay,
        QM::Rect(m.x - d.triggerArea.w / 2.0f, m.y - d.triggerArea.h / 2.0f, d.triggerArea.w, d.triggerArea.h));
}

void Dialogs::destroyObject(int index)
{
    // Typing goes into the dialog it was opened for, even the one about to go.
    commitTextViewer();
    records.erase(records.begin() + index);
}

bool Dialogs::isTextViewerEditing() const
{
    const QM::TextInput* viewer = gui->inputs.find(viewerKey);
    return viewer && viewer->focused;
}

void Dialogs::openTextViewer(bool title)
{
    refreshPanel();
    if (!hasSelection() || isTextViewerEditing())
        return;
    const DialogRecord& d = records[static_cast<std::size_t>(selected)];
    textViewerTarget = title;
    gui->setTextInputVisible(viewerKey, true);
    gui->getTextInput(viewerKey)->focused = true;
    gui->setTextInputText(viewerKey, title ? d.title : d.text);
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
