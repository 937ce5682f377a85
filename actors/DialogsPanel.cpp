// The dialog tab of the level editor: its side panel, the text viewer beside it and what each
// widget does.

#include "actors/Dialogs.h"

#include <algorithm>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Color.h"
#include "QMALengine/DialogSystem.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/Utilities.h"
#include "level/LevelFormat.h"
#include "level/PanelNumber.h"

namespace {

constexpr float restAlpha = 0.7f;
// One design pixel in world px per world px of view width (1 / 1920) and height (1 / 1080).
constexpr float perDesignX = 0.00052083336f;
constexpr float perDesignY = 0.00092592591f;
// Font size indices a card can show (points / 3).
constexpr int smallestSize = 5;
constexpr int largestSize = 100;

const QM::Color white(1.0f, 1.0f, 1.0f, 1.0f);
const QM::Margins noMargins{0.0f, 0.0f, 0.0f, 0.0f};
const QM::Margins raisedCaption{0.0f, 0.0f, 0.0f, 5.0f};

enum class Kind { Button, Label, Input };

// A widget by its centre: x as a fraction of the panel width, y on one of the panel's 19 rows
// (row 0 stands for the top button, 45 below the panel's top).
struct Widget {
    const char* key;
    Kind kind;
    const char* text;
    float column;
    int row;
    // Design units; 0 for the panel's width times widthShare.
    float w;
    float widthShare;
    float h;
    int sizeIndex;
};

// In creation order.
const Widget widgets[] = {
    {"show_dialog", Kind::Button, "", 0.5f, 0, 350.0f, 0.0f, 45.0f, 12},
    {"select", Kind::Input, "", 0.5f, 3, 150.0f, 0.0f, 45.0f, 12},
    {"add", Kind::Button, "", 0.5f, 2, 350.0f, 0.0f, 45.0f, 12},
    {"remove", Kind::Button, "", 0.5f, 4, 350.0f, 0.0f, 45.0f, 12},
    {"left", Kind::Button, "", 1.0f / 6.0f, 3, 80.0f, 0.0f, 45.0f, 12},
    {"right", Kind::Button, "", 5.0f / 6.0f, 3, 80.0f, 0.0f, 45.0f, 12},
    {"trigger_area_text", Kind::Label, "Trigger Area", 2.0f / 3.0f, 5, 0.0f, 1.0f, 40.0f, 10},
    {"trigger_area_reset", Kind::Button, "", 1.0f / 6.0f, 5, 0.0f, 1.0f / 3.5f, 40.0f, 12},
    {"trigger_area_x_text", Kind::Label, "X", 1.0f / 14.0f, 6, 0.0f, 1.0f, 40.0f, 10},
    {"trigger_area_x", Kind::Input, "0.0", 4.0f / 7.0f, 6, 0.0f, 6.0f / 7.0f, 45.0f, 8},
    {"trigger_area_y_text", Kind::Label, "Y", 1.0f / 14.0f, 7, 0.0f, 1.0f, 40.0f, 10},
    {"trigger_area_y", Kind::Input, "0.0", 4.0f / 7.0f, 7, 0.0f, 6.0f / 7.0f, 45.0f, 8},
    {"trigger_area_w_text", Kind::Label, "W", 1.0f / 14.0f, 8, 0.0f, 1.0f, 40.0f, 10},
    {"trigger_area_w", Kind::Input, "0.0", 4.0f / 7.0f, 8, 0.0f, 6.0f / 7.0f, 45.0f, 8},
    {"trigger_area_h_text", Kind::Label, "H", 1.0f / 14.0f, 9, 0.0f, 1.0f, 40.0f, 10},
    {"trigger_area_h", Kind::Input, "0.0", 4.0f / 7.0f, 9, 0.0f, 6.0f / 7.0f, 45.0f, 8},
    {"title_size_text", Kind::Label, "TITLE SIZE", 3.0f / 14.0f, 11, 0.0f, 1.0f, 40.0f, 8},
    {"title_size", Kind::Input, "0", 5.0f / 7.0f, 11, 0.0f, 4.0f / 7.0f, 45.0f, 8},
    {"text_size_text", Kind::Label, "TEXT SIZE", 3.0f / 14.0f, 12, 0.0f, 1.0f, 40.0f, 8},
    {"text_size", Kind::Input, "0", 5.0f / 7.0f, 12, 0.0f, 4.0f / 7.0f, 45.0f, 8},
    {"set_title", Kind::Button, "", 0.5f, 13, 350.0f, 0.0f, 45.0f, 12},
    {"set_text", Kind::Button, "", 0.5f, 14, 350.0f, 0.0f, 45.0f, 12},
    {"delay_use", Kind::Button, "", 0.5f, 16, 350.0f, 0.0f, 45.0f, 12},
    {"delay_sec_text", Kind::Label, "SEC", 1.0f / 14.0f, 17, 0.0f, 1.0f, 40.0f, 9},
    {"delay", Kind::Input, "-1.00", 4.0f / 7.0f, 17, 0.0f, 6.0f / 7.0f, 45.0f, 8},
};

// Hidden, shown and drawn in this order; the text viewer is drawn last.
const char* const panelOrder[] = {
    "show_dialog",         "add",           "left",           "select",          "right",
    "remove",              "trigger_area_text", "trigger_area_reset", "trigger_area_x_text", "trigger_area_x",
    "trigger_area_y_text", "trigger_area_y", "trigger_area_w_text", "trigger_area_w", "trigger_area_h_text",
    "trigger_area_h",      "title_size_text", "title_size",     "text_size_text",  "text_size",
    "set_title",           "set_text",      "delay_use",      "delay_sec_text",  "delay",
};

// The small inputs after "select", in the order the refresh writes them.
const char* const valueInputs[] = {"trigger_area_x", "trigger_area_y", "trigger_area_w", "trigger_area_h",
                                   "title_size",     "text_size",      "delay"};

const char* const viewerKey = "text_viewer";
const char* const previewKey = "preview";

Kind kindOf(const std::string& key)
{
    for (const Widget& w : widgets)
        if (key == w.key)
            return w.kind;
    return Kind::Input; // the text viewer
}

// The leading integer of a text that passes the integer check; false when there is none or it
// does not fit an int.
bool readInteger(const std::string& text, int& value)
{
    if (!QM::isInteger(text))
        return false;
    const std::size_t start = text.find_first_not_of(' ');
    return start != std::string::npos && LevelFormat::readInt(text.substr(start), value);
}

} // namespace

void Dialogs::buildPanel(float* focus, const QM::Rect& panel)
{
    LevelModule::buildPanel(focus, panel);
    clear();
    gui->setNextButtonsFont("font", 12, white);
    const QM::Rect& p = panelRect;
    const float row = p.h * (1.0f / 19.0f);
    separators = {0.0f};
    for (const Widget& w : widgets) {
        const float y = w.row == 0 ? p.y + 45.0f
                                   : (w.row == 2 ? p.y + (row + row) + 22.5f
                                                 : p.y + p.h * (static_cast<float>(w.row) / 19.0f) + 22.5f);
        const QM::Rect rect(p.x + p.w * w.column, y, w.w > 0.0f ? w.w : p.w * w.widthShare, w.h);
        const std::string key = w.key;
        if (w.kind == Kind::Button) {
            const char* image = (key == "left" || key == "right") ? "arrow_right" : "button_g";
            gui->createButton(bitmaps->get(image), rect, key, true)
                .setOnHoverEnter([this](const std::string& k) { gui->fadeTo(k, 1.0f); })
                .setOnHoverLeave([this](const std::string& k) { gui->fadeTo(k, restAlpha); })
                .setOnClick([this](const std::string& k) { onPanelClick(k); });
            if (key == "left")
                gui->sprites.setFlip("left", true, false);
        } else if (w.kind == Kind::Label) {
            gui->createTextLabel(rect, "font", w.sizeIndex, white, w.text, key, noMargins);
        } else {
            gui->createTextInput(rect, 1, key == "select" ? 6 : 10, "font", w.sizeIndex, white, bitmaps->get("button"),
                                 key, true, w.text, true, noMargins)
                .setOnClick([this](const std::string& k) { onInputClick(k); })
                .setOnHoverLeave([this](const std::string& k) { onInputEnter(k); });
        }
        // The lines under the top button, the stepping rows, the area rows and the size rows.
        if (key == "show_dialog")
            separators.push_back(p.h * 0.08736842f);
        else if (key == "right")
            separators.push_back(p.h * (5.0f / 19.0f));
        else if (key == "trigger_area_h")
            separators.push_back(p.h * (10.5f / 19.0f));
        else if (key == "set_text")
            separators.push_back(p.h * (15.5f / 19.0f));
    }
    // The text viewer: six lines of typing on the card's own page, left of the panel.
    gui->createTextInput(QM::Rect(p.x - 310.0f, p.y + 300.0f, 300.0f, 300.0f), 6, 150, "font", 8, white,
                         bitmaps->get("design_bg"), viewerKey, false, "", false, QM::Margins{10.0f, 10.0f, 10.0f, 10.0f})
        .setOnClick([this](const std::string&) { refreshPanel(); })
        .setOnHoverLeave([this](const std::string&) { refreshPanel(); });
    gui->setTextInputVisible(viewerKey, false);

    gui->setButtonTextMargins("show_dialog", raisedCaption);
    gui->setButtonText("show_dialog", "PREVIEW DIALOG", 1);
    gui->setButtonText("add", "ADD", 1);
    gui->setTextInputText("select", "1");
    gui->setButtonText("remove", "REMOVE", 1);
    gui->setButtonTextMargins("set_title", raisedCaption);
    gui->setButtonText("set_title", "SET TITLE", 1);
    gui->setButtonTextMargins("set_text", raisedCaption);
    gui->setButtonText("set_text", "SET TEXT", 1);
    gui->setButtonTextStyle("trigger_area_reset", "font", 8, white);
    gui->setButtonText("trigger_area_reset", "RESET", 1);
    gui->setButtonTextStyle("delay_use", "font", 11, white);
    gui->setButtonText("delay_use", "DELAY: OFF", 1);
    for (const char* key : {"show_dialog", "add"})
        gui->setAlpha(key, restAlpha);
    gui->setTextInputAlpha("select", restAlpha);
    for (const char* key : {"remove", "left", "right", "set_title", "set_text", "trigger_area_reset", "delay_use"})
        gui->setAlpha(key, restAlpha);
    hidePanel();
    showPanel();
}

void Dialogs::showPanel()
{
    panelVisible = true;
    dragging = false;
    resizing = false;
    grabOffset = QM::Vec2(0.0f, 0.0f);
    setPanelWidgetsVisible(true);
}

void Dialogs::hidePanel()
{
    panelVisible = false;
    setPanelWidgetsVisible(false);
    refreshPanel();
}

void Dialogs::setPanelWidgetsVisible(bool visible)
{
    // Before the editor is built there are no widgets.
    if (separators.empty())
        return;
    for (const char* key : panelOrder) {
        switch (kindOf(key)) {
        case Kind::Button:
            gui->setVisible(key, visible);
            break;
        case Kind::Label:
            gui->setTextLabelVisible(key, visible);
            break;
        case Kind::Input:
            gui->setTextInputVisible(key, visible);
            break;
        }
    }
}

void Dialogs::refreshPanel()
{
    if (separators.empty())
        return;
    if (dialogSystem->cards.find(previewKey))
        dialogSystem->destroyCard(previewKey);
    commitTextViewer();
    gui->setTextInputText("select", std::to_string(selected + 1));
    gui->getTextInput("select")->focused = false;
    gui->setTextInputAlpha("select", restAlpha);
    for (const char* key : valueInputs)
        gui->getTextInput(key)->focused = false;
    for (const char* key : valueInputs)
        gui->setTextInputAlpha(key, restAlpha);
    gui->setButtonText("delay_use", "DELAY: OFF", 1);
    if (!hasSelection()) {
        for (const char* key : valueInputs)
            gui->setTextInputText(key, "0.00");
        gui->setTextInputText("delay", "-1.00");
        return;
    }
    const DialogRecord& d = records[static_cast<std::size_t>(selected)];
    gui->setTextInputText("trigger_area_x", PanelNumber::format(d.triggerArea.x));
    gui->setTextInputText("trigger_area_y", PanelNumber::format(d.triggerArea.y));
    gui->setTextInputText("trigger_area_w", PanelNumber::format(d.triggerArea.w));
    gui->setTextInputText("trigger_area_h", PanelNumber::format(d.triggerArea.h));
    gui->setTextInputText("title_size", std::to_string(d.titleSize));
    gui->setTextInputText("text_size", std::to_string(d.textSize));
    gui->setTextInputText("delay", PanelNumber::format(d.delay));
    gui->setButtonText("delay_use", d.delay < 0.0f ? "DELAY: OFF" : "DELAY: ON", 1);
}

void Dialogs::drawPanel() const
{
    if (separators.empty())
        return;
    if (panelVisible) {
        // Design units to world px under the editor camera.
        const float sx = camera->viewWidth * perDesignX, sy = camera->viewHeight * perDesignY;
        for (float s : separators) {
            const float y = camera->y + (panelRect.y + s) * sy;
            renderContext->drawLine(QM::Vec2(camera->x + panelRect.x * sx, y),
                                    QM::Vec2(camera->x + (panelRect.x + panelRect.w) * sx, y),
                                    QM::Color(0.4f, 0.4f, 0.4f, 1.0f), 2.0f * sx);
        }
    }
    // Each draw shows its widget only while it is visible.
    for (const char* key : panelOrder) {
        switch (kindOf(key)) {
        case Kind::Button:
            gui->sprites.draw(key);
            break;
        case Kind::Label:
            gui->drawTextLabel(key);
            break;
        case Kind::Input:
            gui->drawTextInput(key);
            break;
        }
    }
    gui->drawTextInput(viewerKey);
}

// ---------------------------------------------------------------------------------------------
// Widget actions

void Dialogs::onPanelClick(const std::string& key)
{
    if (key == "show_dialog") {
        preview();
    } else if (key == "add") {
        commitTextViewer();
        // The free view's centre: the middle of the view left of the side panel and below the top bar.
        const float cx = camera->x + camera->viewWidth / 2.0f - camera->viewWidth / 1920.0f * panelRect.w / 2.0f;
        const float cy = camera->y + camera->viewHeight / 2.0f + camera->viewHeight / 1080.0f * panelRect.y / 2.0f;
        add(20, 15, "Title", "Text", -1.0f, QM::Rect(cx - 100.0f, cy - 100.0f, 200.0f, 200.0f));
        selected = static_cast<int>(records.size()) - 1;
        gui->setTextInputText("select", std::to_string(selected + 1));
        refreshPanel();
    } else if (key == "remove") {
        if (hasSelection())
            removeSelected();
    } else if (key == "left") {
        selectPrevious();
    } else if (key == "right") {
        selectNext();
    } else if (key == "trigger_area_reset") {
        if (hasSelection())
            records[static_cast<std::size_t>(selected)].triggerArea = QM::Rect(0.0f, 0.0f, 1920.0f, 1080.0f);
        refreshPanel();
    } else if (key == "set_title" || key == "set_text") {
        refreshPanel();
        if (hasSelection() && !isTextViewerEditing()) {
            const DialogRecord& d = records[static_cast<std::size_t>(selected)];
            textViewerTarget = key == "set_title";
            openTextViewer();
            gui->setTextInputText(viewerKey, textViewerTarget ? d.title : d.text);
        }
    } else if (key == "delay_use") {
        float v = 0.0f;
        if (hasSelection() && PanelNumber::read(gui->getTextInputText("delay"), v) == PanelNumber::Reading::Number)
            records[static_cast<std::size_t>(selected)].delay = v < 0.0f ? 1.0f : -1.0f;
        refreshPanel();
    }
}

void Dialogs::onInputClick(const std::string& key)
{
    QM::TextInput* field = gui->getTextInput(key);
    if (key == "select") {
        if (field->focused) {
            commitSelect();
            return;
        }
        refreshPanel();
        field->focused = true;
        gui->setTextInputAlpha(key, 1.0f);
        gui->setTextInputText(key, "");
        return;
    }
    if (!hasSelection())
        return;
    if (field->focused) {
        commitValue(key);
        refreshPanel();
        return;
    }
    refreshPanel();
    field->focused = true;
    gui->setTextInputAlpha(key, 1.0f);
}

void Dialogs::onInputEnter(const std::string& key)
{
    if (key == "select") {
        commitSelect();
        return;
    }
    if (hasSelection())
        commitValue(key);
    refreshPanel();
}

void Dialogs::commitSelect()
{
    int n = 1;
    if (!readInteger(gui->getTextInputText("select"), n))
        n = 1;
    const int count = static_cast<int>(records.size());
    selected = n <= 0 ? 0 : (n > count ? count : n - 1);
    if (hasSelection())
        focusOnSelected();
    refreshPanel();
}

void Dialogs::commitValue(const std::string& key)
{
    DialogRecord& d = records[static_cast<std::size_t>(selected)];
    const std::string text = gui->getTextInputText(key);
    float v = 0.0f;
    const bool number = PanelNumber::read(text, v) == PanelNumber::Reading::Number;
    if (key == "trigger_area_x" || key == "trigger_area_y") {
        if (number)
            (key == "trigger_area_x" ? d.triggerArea.x : d.triggerArea.y) = v;
    } else if (key == "trigger_area_w" || key == "trigger_area_h") {
        // A refused text empties the side; no side is negative.
        (key == "trigger_area_w" ? d.triggerArea.w : d.triggerArea.h) = std::max(number ? v : 0.0f, 0.0f);
    } else if (key == "title_size" || key == "text_size") {
        int n = 0;
        if (readInteger(text, n))
            (key == "title_size" ? d.titleSize : d.textSize) = std::clamp(n, smallestSize, largestSize);
    } else if (key == "delay") {
        // A refused text switches the delay on at 1 s; a negative one switches it off.
        const float value = number ? v : 1.0f;
        d.delay = value < 0.0f ? -1.0f : value;
    }
}
