// The backgrounds tab of the level editor: its side panel.

#include "props/Backgrounds.h"


#include "QMALengine/Bitmap.h"
#include "QMALengine/GUISystem.h"

namespace {

// Caption colour for the four buttons styled at the end of buildPanel.
const QM::Color white(1.0f, 1.0f, 1.0f, 1.0f);

// Built-in image paths, below the module's folder, that startPanel receives as the tab's
// precreated list.
const char* const builtInImages[] = {
    "Vokra/QMALengine-screen.png", "Vokra/level1-1.png", "Vokra/level1-2.png", "Vokra/level2-1.png",
    "Vokra/level2-2.png",          "Vokra/level3-1.png", "Vokra/level3-2.png", "Vokra/level4-1.png",
    "Vokra/level4-2.png",          "Vokra/level5-1.png", "Vokra/level5-2.png", "Vokra/level6-1.png",
    "Vokra/level6-2.png",          "Vokra/level7-1.png", "Vokra/level7-2.png", "Vokra/level7bg.png",
    "Vokra/level8-1.png",          "Vokra/level8-2.png", "Vokra/level9-1.png", "Vokra/level9-2.png",
};

// The order drawPanel draws the widgets in, copied into drawnWidgets. It holds each of the 27
// widgets created in buildPanel exactly once, in a slightly different order from their creation.
// drawPanel draws any key that is neither a button nor a label as a text input, so a key listed
// here must also be created.
const char* const drawnKeys[] = {
    "set_precreated", "path_info",       "set_path",   "path",        "is_path",        "add",
    "select",         "left",            "right",      "remove",      "position_reset", "position_text",
    "position_x_text", "position_x",     "position_y_text", "position_y", "size_reset",  "size_text",
    "size_lock",      "size_x_text",     "size_x",     "size_y_text", "size_y",         "angle_reset",
    "angle_text",     "angle_deg_text",  "angle",
};

} // namespace

void Backgrounds::buildPanel(float* focus, const QM::Rect& panel)
{
    // Called before anything else, because the row geometry below reads panelRect only after this
    // call.
    startPanel(focus, panel, {std::begin(builtInImages), std::end(builtInImages)});

    // Seventeen rows; a widget sits 25 units below its row's top.
    const QM::Rect& p = panelRect;
    // Splits the panel height into 17 rows. For example, with p.y = 100 and p.h = 1700, row(4) =
    // 100 + 400 + 25 = 525.
    const auto row = [&](int k) { return p.y + static_cast<float>(k) * p.h / 17.0f + 25.0f; };
    const auto label = [&](const char* key, float cx, int k, float w, const char* text, int size) {
        // Every label is 40 units tall and has no image. Its rect is centred on cx, like every
        // widget rect.
        return Widget{key, Kind::Label, QM::Rect(cx, row(k), w, 40.0f), text, "", size, false, 0};
    };
    const auto button = [&](const char* key, float cx, int k, float w, float h, const char* image) {
        return Widget{key, Kind::Button, QM::Rect(cx, row(k), w, h), "", image, 12, false, 0};
    };
    // A numeric value input of at most 10 characters that starts as "0.0". It is centred at 4/7 of
    // the panel width and is 6/7 wide, so with p.w = 350 its centre is p.x + 200 and its width
    // 300.
    const auto field = [&](const char* key, int k) {
        return Widget{key,      Kind::Input, QM::Rect(p.x + 4.0f * p.w / 7.0f, row(k), 6.0f * p.w / 7.0f, 50.0f),
                      "0.0",    "button",    8,
                      true,     10};
    };
    // Centre of the one-letter labels (X, Y, W, H, DEG) that sit left of each value field.
    const float letterX = p.x + p.w / 14.0f;
    // All three RESET buttons share this centre and width, on the header row of their group.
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
    // Both arrow buttons use the arrow_right bitmap, so the left one is mirrored horizontally to
    // point left.
    gui->sprites.setFlip("left", true, false);
    // Offsets from the panel's top, in rows of p.h / 17: the top edge, then between the add/remove
    // group and Position (row 6), between Position and Size (9.5) and between Size and Angle
    // (13.5).
    separators = {0.0f, 6.0f * p.h / 17.0f, 9.5f * p.h / 17.0f, 13.5f * p.h / 17.0f};
    drawnWidgets.assign(std::begin(drawnKeys), std::end(drawnKeys));
    createLimitNotice();

    // Captions of the plain buttons, set once here because createWidgets was given no text for
    // them.
    gui->setButtonText("set_path", "SET", 1);
    gui->setButtonText("add", "ADD", 1);
    gui->setTextInputText("select", "1");
    gui->setButtonText("remove", "REMOVE", 1);
    const char* const styled[] = {"position_reset", "size_reset", "size_lock", "angle_reset"};
    const int sizes[] = {8, 8, 7, 8};
    // The lock caption starts as OFF, matching sizeLock's false default; its longer text gets the
    // smaller size 7.
    const char* const captions[] = {"RESET", "RESET", "LOCK W-H: OFF", "RESET"};
    for (int i = 0; i < 4; ++i) {
        gui->setButtonTextStyle(styled[i], "font", sizes[i], white);
        gui->setButtonText(styled[i], captions[i], 1);
    }
    hidePanel();
    showPanel();
}

// Only "add" is handled here; every other key goes to the shared buttons of ImageObjects.
// createWidgets has already cleared any refusal before this runs.
void Backgrounds::onButtonClick(const std::string& key)
{
    if (key == "add")
        addImage();
    else
        ImageObjects::onButtonClick(key);
}

// Stops before reading the path when the module is full, and again when no picture could be read.
// The new object is added with angle 0 as the last index, so it draws on top. It is selected
// without moving the camera.
void Backgrounds::addImage()
{
    if (refusedAtBound())
        return;
    QM::Rect rect;
    std::unique_ptr<QM::Bitmap> image = readNewObject(rect);
    if (!image)
        return;
    add(std::move(image), rect, 0.0f);
    selectIndex(objectCount() - 1, false);
    refreshPanel();
}
