// The backgrounds tab of the level editor: its side panel.

#include "props/Backgrounds.h"

#include <algorithm>

#include "QMALengine/Bitmap.h"
#include "QMALengine/ExtBitmap.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "level/PanelNumber.h"

namespace {

const QM::Color white(1.0f, 1.0f, 1.0f, 1.0f);
// rad to the degrees the panel shows.
constexpr float degPerRad = 57.29578f;

const char* const builtInImages[] = {
    "Vokra/QMALengine-screen.png", "Vokra/level1-1.png", "Vokra/level1-2.png", "Vokra/level2-1.png",
    "Vokra/level2-2.png",          "Vokra/level3-1.png", "Vokra/level3-2.png", "Vokra/level4-1.png",
    "Vokra/level4-2.png",          "Vokra/level5-1.png", "Vokra/level5-2.png", "Vokra/level6-1.png",
    "Vokra/level6-2.png",          "Vokra/level7-1.png", "Vokra/level7-2.png", "Vokra/level7bg.png",
    "Vokra/level8-1.png",          "Vokra/level8-2.png", "Vokra/level9-1.png", "Vokra/level9-2.png",
};

const char* const drawnKeys[] = {
    "set_precreated", "path_info",       "set_path",   "path",        "is_path",        "add",
    "select",         "left",            "right",      "remove",      "position_reset", "position_text",
    "position_x_text", "position_x",     "position_y_text", "position_y", "size_reset",  "size_text",
    "size_lock",      "size_x_text",     "size_x",     "size_y_text", "size_y",         "angle_reset",
    "angle_text",     "angle_deg_text",  "angle",
};

const char* const valueKeys[] = {"position_x", "position_y", "size_x", "size_y", "angle"};

} // namespace

void Backgrounds::buildPanel(float* focus, const QM::Rect& panel)
{
    LevelModule::buildPanel(focus, panel);
    clear();
    precreatedIndex = -1;
    precreated.assign(std::begin(builtInImages), std::end(builtInImages));
    gui->setNextButtonsFont("font", 12, white);

    // Seventeen rows; a widget sits 25 units below its row's top.
    const QM::Rect& p = panelRect;
    const auto row = [&](int k) { return p.y + static_cast<float>(k) * p.h / 17.0f + 25.0f; };
    const auto label = [&](const char* key, float cx, int k, float w, const char* text, int size) {
        return Widget{key, Kind::Label, QM::Rect(cx, row(k), w, 40.0f), text, "", size, false, 0};
    };
    const auto button = [&](const char* key, float cx, int k, float w, float h, const char* image) {
        return Widget{key, Kind::Button, QM::Rect(cx, row(k), w, h), "", image, 12, false, 0};
    };
    const auto field = [&](const char* key, int k) {
        return Widget{key,      Kind::Input, QM::Rect(p.x + 4.0f * p.w / 7.0f, row(k), 6.0f * p.w / 7.0f, 50.0f),
                      "0.0",    "button",    8,
                      true,     10};
    };
    const float letterX = p.x + p.w / 14.0f;
    const float resetX = p.x + p.w / 6.0f;
    const float resetW = 2.0f * p.w / 7.0f;
    createWidgets({
        label("path_info", p.x + 7.0f * p.w / 15.0f, 0, p.w, "Editor/Backgrounds/", 8),
        button("set_precreated", p.x + 7.0f * p.w / 8.0f, 0, 75.0f, 40.0f, "set_precreated_path"),
        button("set_path", p.x + 50.0f, 1, 100.0f, 50.0f, "button_g"),
        Widget{"path", Kind::Input, QM::Rect(p.x + p.w / 2.0f + 50.0f, row(1), p.w - 100.0f, 50.0f), "", "button",
               8, false, 50},
        label("is_path", p.x + p.w / 2.0f, 2, p.w, "", 10),
        Widget{"select", Kind::Input, QM::Rect(p.x + p.w / 2.0f, row(4), 150.0f, 50.0f), "", "button", 12, true, 6},
        button("add", p.x + p.w / 2.0f, 3, 350.0f, 50.0f, "button_g"),
        button("remove", p.x + p.w / 2.0f, 5, 350.0f, 50.0f, "button_g"),
        button("left", p.x + p.w / 6.0f, 4, 80.0f, 50.0f, "arrow_right"),
        button("right", p.x + 5.0f * p.w / 6.0f, 4, 80.0f, 50.0f, "arrow_right"),
        label("position_text", p.x + p.w / 2.0f, 6, p.w, "Position", 10),
        button("position_reset", resetX, 6, resetW, 40.0f, "button_g"),
        label("position_x_text", letterX, 7, p.w, "X", 10),
        field("position_x", 7),
        label("position_y_text", letterX, 8, p.w, "Y", 10),
        field("position_y", 8),
        label("size_text", p.x + 0.45f * p.w, 10, p.w / 3.0f, "Size", 10),
        button("size_reset", resetX, 10, resetW, 40.0f, "button_g"),
        button("size_lock", p.x + 19.0f * p.w / 24.0f, 10, 0.4f * p.w, 40.0f, "button_g"),
        label("size_x_text", letterX, 11, p.w, "W", 10),
        field("size_x", 11),
        label("size_y_text", letterX, 12, p.w, "H", 10),
        field("size_y", 12),
        label("angle_text", p.x + p.w / 2.0f, 14, p.w, "Angle", 10),
        button("angle_reset", resetX, 14, resetW, 40.0f, "button_g"),
        label("angle_deg_text", letterX, 15, p.w, "DEG", 9),
        field("angle", 15),
    });
    gui->sprites.setFlip("left", true, false);
    separators = {0.0f, 6.0f * p.h / 17.0f, 9.5f * p.h / 17.0f, 13.5f * p.h / 17.0f};
    drawnWidgets.assign(std::begin(drawnKeys), std::end(drawnKeys));

    gui->setButtonText("set_path", "SET", 1);
    gui->setButtonText("add", "ADD", 1);
    gui->setTextInputText("select", "1");
    gui->setButtonText("remove", "REMOVE", 1);
    const char* const styled[] = {"position_reset", "size_reset", "size_lock", "angle_reset"};
    const int sizes[] = {8, 8, 7, 8};
    const char* const captions[] = {"RESET", "RESET", "LOCK W-H: OFF", "RESET"};
    for (int i = 0; i < 4; ++i) {
        gui->setButtonTextStyle(styled[i], "font", sizes[i], white);
        gui->setButtonText(styled[i], captions[i], 1);
    }
    hidePanel();
    showPanel();
}

void Backgrounds::hidePanel()
{
    panelVisible = false;
    if (widgets.empty())
        return;
    setWidgetsVisible(false);
    refreshPanel();
    setAllFaded();
}

void Backgrounds::showPanel()
{
    panelVisible = true;
    dragging = resizing = rotating = false;
    grabOffset = QM::Vec2(0.0f, 0.0f);
    if (widgets.empty())
        return;
    setWidgetsVisible(true);
    if (hasSelection()) {
        fadeObject(selected, 1.0f);
        refreshPanel();
    }
}

void Backgrounds::refreshPanel()
{
    if (widgets.empty())
        return;
    gui->setTextInputText("select", std::to_string(selected + 1));
    for (const std::string& key : inputKeys())
        stopEditing(key);
    if (!hasSelection()) {
        for (const char* key : valueKeys)
            gui->setTextInputText(key, "0.00");
        return;
    }
    const QM::ExtBitmap* sprite = sprites->get(keyAt(selected));
    const QM::Rect& r = *sprite->bitmap->destination;
    const float values[] = {r.x, r.y, r.w, r.h, sprite->angle * degPerRad};
    for (std::size_t i = 0; i < std::size(valueKeys); ++i)
        gui->setTextInputText(valueKeys[i], PanelNumber::format(values[i]));
}

void Backgrounds::onButtonClick(const std::string& key)
{
    if (key == "set_precreated")
        nextPrecreated();
    else if (key == "set_path")
        togglePathEditing();
    else if (key == "add")
        addImage();
    else if (key == "remove")
        removeSelected();
    else if (key == "left")
        selectPrevious();
    else if (key == "right")
        selectNext();
    else if (key == "position_reset")
        resetPosition();
    else if (key == "size_reset")
        resetSize();
    else if (key == "size_lock")
        toggleSizeLock();
    else if (key == "angle_reset")
        resetAngle();
}

void Backgrounds::addImage()
{
    std::unique_ptr<QM::Bitmap> image = readImagePath();
    if (!image)
        return;
    const QM::Vec2 c = freeViewCentre();
    const float w = std::max(image->source->w, minimumSize);
    const float h = std::max(image->source->h, minimumSize);
    add(std::move(image), QM::Rect(c.x - w / 2.0f, c.y - h / 2.0f, w, h), 0.0f);
    if (hasSelection())
        fadeObject(selected, 0.4f);
    selected = objectCount() - 1;
    fadeObject(selected, 1.0f);
    refreshPanel();
}
