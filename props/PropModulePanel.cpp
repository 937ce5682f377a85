// The boxes and circles tabs of the level editor: their side panel.

#include "props/PropModule.h"

#include <iterator>

#include "QMALengine/Bitmap.h"
#include "QMALengine/ExtBitmap.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "level/PanelNumber.h"
#include "props/PropRanges.h"
#include "props/TouchDelay.h"

namespace {

// Caption colour for the panel buttons styled in buildPanel.
const QM::Color white(1.0f, 1.0f, 1.0f, 1.0f);

// A new object's physics values until the panel changes them.
constexpr float defaultDensity = 1.0f;
constexpr float defaultFriction = 0.5f;
// Negative, so TouchDelay::isOn reads it as off; the panel shows it as "-1.00".
constexpr float delayOff = -1.0f; // s
// Taken when the delay is switched on or when the delay input is not a number; at the 60 Hz update
// 1 s is 60 ticks.
constexpr float delayOn = 1.0f;   // s

// The images startPanel offers for boxes; circles get the list after it.
const char* const boxImages[] = {
    "Vokra/QMALengine-screen.png", "Vokra/block1.png",       "Vokra/block2.png",       "Vokra/level1block.png",
    "Vokra/level1block1.png",      "Vokra/level1block2.png", "Vokra/level2block.png",  "Vokra/level2block1.png",
    "Vokra/level2block2.png",      "Vokra/level4block.png",  "Vokra/level4block1.png", "Vokra/level4block2.png",
    "Vokra/level5block.png",       "Vokra/level5block2.png", "Vokra/level7block.png",  "Vokra/level7block2.png",
    "Vokra/level8block.png",       "Vokra/level8block2.png", "Vokra/level9block.png",  "Vokra/level9block2.png",
};
// The images offered when the module is round.
const char* const circleImages[] = {
    "Vokra/QMALengine-circle.png", "Vokra/level1circle.png", "Vokra/level2circle.png", "Vokra/level4circle.png",
    "Vokra/level5circle.png",      "Vokra/level7circle.png", "Vokra/level8circle.png", "Vokra/level9circle.png",
};

// The row centres: twenty rows a twentieth of the panel apart, design units.
const float rowFactors[] = {0.0f,  0.05f, 0.1f,  0.15f, 0.2f,  0.25f, 0.3f,  0.35f, 0.4f,  0.45f,
                            0.5f,  0.55f, 0.6f,  0.65f, 0.7f,  0.75f, 0.8f,  0.85f, 0.9f,  0.95f};

// Keys pushed onto drawnWidgets once the panel is built; circles skip "size_lock" because their
// panel never creates it.
const char* const drawnKeys[] = {
    "set_precreated", "path_info",     "set_path",        "path",          "is_path",        "add_s",
    "add_d",          "select",        "is_dynamic",      "left",          "right",          "remove",
    "position_reset", "position_text", "position_x_text", "position_x",    "position_y_text", "position_y",
    "size_reset",     "size_text",     "size_lock",       "size_x_text",   "size_x",         "size_y_text",
    "size_y",         "angle_reset",   "angle_text",      "angle_deg_text", "angle",         "physics_reset",
    "physics_text",   "density_text",  "density",         "friction_text", "friction",       "rotation_fix",
    "delay_use",      "delay_sec_text", "delay",
};

} // namespace

// Builds the whole side panel in one pass: startPanel with the kind's images sets panelRect, every
// widget is then placed on one of twenty rows, and captions and first texts follow. The keys that
// showValues, commitValue and toggleTouchDelay later read or set are created here.
void PropModule::buildPanel(float* focus, const QM::Rect& panel)
{
    if (round)
        startPanel(focus, panel, {std::begin(circleImages), std::end(circleImages)});
    else
        startPanel(focus, panel, {std::begin(boxImages), std::end(boxImages)});

    // Every position below is a fraction of this rectangle, so the panel scales with it.
    const QM::Rect& p = panelRect;
    // Row k's y: with p.y 100 and p.h 800, row 4 sits at 100 + 800 × 0.2 + 22.5 = 282.5.
    const auto row = [&](int k) { return p.y + p.h * rowFactors[k] + 22.5f; };
    // The helpers differ in widget kind and height: labels 40 high, input fields 45; buttons take
    // their height from the caller.
    const auto label = [&](const char* key, float cx, int k, float w, const char* text, int size) {
        return Widget{key, Kind::Label, QM::Rect(cx, row(k), w, 40.0f), text, "", size, false, 0};
    };
    const auto button = [&](const char* key, float cx, int k, float w, float h, const char* image) {
        return Widget{key, Kind::Button, QM::Rect(cx, row(k), w, h), "", image, 12, false, 0};
    };
    const auto field = [&](const char* key, float cx, int k, float w, const char* text) {
        return Widget{key, Kind::Input, QM::Rect(cx, row(k), w, 45.0f), text, "button", 8, true, 10};
    };
    // Columns shared by the value rows: with p.w 350 the letters sit at p.x + 25, the fields at
    // p.x + 200 and 300 wide, the RESET buttons at p.x + 58.3 and 100 wide.
    const float letterX = p.x + p.w / 14.0f;
    const float fieldX = p.x + p.w * (4.0f / 7.0f);
    const float fieldW = p.w * (6.0f / 7.0f);
    const float resetX = p.x + p.w / 6.0f;
    const float resetW = p.w * (2.0f / 7.0f);

    // Rows 0 to 9 come first so that, for boxes only, size_lock can follow size_reset before rows
    // 10 to 19 are appended.
    std::vector<Widget> list = {
        label("path_info", p.x + p.w / 2.0f, 0, p.w, round ? "Editor/Circles/" : "Editor/Boxes/", 8),
        button("set_precreated", p.x + 0.875f * p.w, 0, 75.0f, 35.0f, "set_precreated_path"),
        button("set_path", p.x + 50.0f, 1, 100.0f, 45.0f, "button_g"),
        Widget{"path", Kind::Input, QM::Rect(p.x + p.w / 2.0f + 50.0f, row(1), p.w - 100.0f, 45.0f), "", "button",
               8, false, 50},
        label("is_path", p.x + p.w / 2.0f, 2, p.w, "", 10),
        button("add_s", p.x + p.w / 4.0f, 3, p.w / 2.0f - 10.0f, 45.0f, "button_g"),
        button("add_d", p.x + 3.0f * p.w / 4.0f, 3, p.w / 2.0f - 10.0f, 45.0f, "button_g"),
        button("left", p.x + p.w / 6.0f, 4, 80.0f, 45.0f, "arrow_right"),
        Widget{"select", Kind::Input, QM::Rect(p.x + 0.425f * p.w, row(4), p.w / 4.0f, 45.0f), "", "button", 12,
               true, 6},
        button("is_dynamic", p.x + 0.6333333f * p.w, 4, p.w / 7.0f, 45.0f, "button_g"),
        button("right", p.x + 5.0f * p.w / 6.0f, 4, 80.0f, 45.0f, "arrow_right"),
        button("remove", p.x + p.w / 2.0f, 5, 350.0f, 45.0f, "button_g"),
        label("position_text", p.x + p.w / 2.0f, 6, p.w, "Position", 10),
        button("position_reset", resetX, 6, resetW, 40.0f, "button_g"),
        label("position_x_text", letterX, 7, p.w, "X", 10),
        field("position_x", fieldX, 7, fieldW, "0.0"),
        label("position_y_text", letterX, 8, p.w, "Y", 10),
        field("position_y", fieldX, 8, fieldW, "0.0"),
        label("size_text", p.x + (round ? 0.5f : 0.45f) * p.w, 9, p.w / 3.0f, "Size", 10),
        button("size_reset", resetX, 9, resetW, 40.0f, "button_g"),
    };
    // Boxes only; "Size" is moved to 0.45 of the width on their panel to leave the lock button
    // room at 0.79.
    if (!round)
        list.push_back(button("size_lock", p.x + 0.7916667f * p.w, 9, 0.4f * p.w, 40.0f, "button_g"));
    const std::vector<Widget> rest = {
        label("size_x_text", letterX, 10, p.w, "W", 10),
        field("size_x", fieldX, 10, fieldW, "0.0"),
        label("size_y_text", letterX, 11, p.w, "H", 10),
        field("size_y", fieldX, 11, fieldW, "0.0"),
        label("angle_text", p.x + p.w / 2.0f, 12, p.w, "Angle", 10),
        button("angle_reset", resetX, 12, resetW, 40.0f, "button_g"),
        label("angle_deg_text", letterX, 13, p.w, "DEG", 9),
        field("angle", fieldX, 13, fieldW, "0.0"),
        button("rotation_fix", p.x + p.w / 2.0f, 14, 350.0f, 45.0f, "button_g"),
        label("physics_text", p.x + p.w / 2.0f, 15, p.w / 3.0f, "Physics", 10),
        button("physics_reset", resetX, 15, resetW, 40.0f, "button_g"),
        label("density_text", p.x + 3.0f * p.w / 14.0f, 16, p.w, "DENSITY", 9),
        field("density", p.x + 5.0f * p.w / 7.0f, 16, 4.0f * p.w / 7.0f, "0.0"),
        label("friction_text", p.x + 3.0f * p.w / 14.0f, 17, p.w, "FRICTION", 9),
        field("friction", p.x + 5.0f * p.w / 7.0f, 17, 4.0f * p.w / 7.0f, "0.0"),
        button("delay_use", p.x + p.w / 2.0f, 18, 350.0f, 45.0f, "button_g"),
        label("delay_sec_text", letterX, 19, p.w, "SEC", 9),
        field("delay", fieldX, 19, fieldW, "-1.00"),
    };
    list.insert(list.end(), rest.begin(), rest.end());
    createWidgets(list);
    // Besides the top, the separators sit at the fractions of rows 6, 9, 12, 15 and 18: the
    // Position, Size, Angle, Physics and touch-delay groups.
    separators = {0.0f, 0.3f * p.h, 0.45f * p.h, 0.6f * p.h, 0.75f * p.h, 0.9f * p.h};
    // "left" uses the same "arrow_right" picture as "right"; flipping its sprite turns it to point
    // the other way.
    gui->sprites.setFlip("left", true, false);
    for (const char* key : drawnKeys)
        if (round ? std::string(key) != "size_lock" : true)
            drawnWidgets.push_back(key);
    createLimitNotice();

    const QM::Margins lifted{0.0f, 0.0f, 0.0f, 5.0f};
    gui->setButtonTextMargins("set_path", lifted);
    gui->setButtonText("set_path", "SET", 1);
    for (const char* key : {"add_s", "add_d"})
        gui->setButtonTextStyle(key, "font", 9, white);
    gui->setButtonText("add_s", "ADD Static", 1);
    gui->setButtonText("add_d", "ADD Dynamic", 1);
    gui->setTextInputText("select", "1");
    gui->setButtonText("is_dynamic", "D", 1);
    gui->setButtonTextMargins("remove", lifted);
    gui->setButtonText("remove", "REMOVE", 1);
    for (const char* key : {"position_reset", "size_reset", "angle_reset", "physics_reset"}) {
        gui->setButtonTextStyle(key, "font", 8, white);
        gui->setButtonText(key, "RESET", 1);
    }
    if (!round) {
        gui->setButtonTextStyle("size_lock", "font", 7, white);
        gui->setButtonText("size_lock", "LOCK W-H: OFF", 1);
    }
    gui->setButtonTextStyle("rotation_fix", "font", 11, white);
    gui->setButtonText("rotation_fix", "FIX ROTATION: OFF", 1);
    gui->setButtonTextStyle("delay_use", "font", 11, white);
    gui->setButtonText("delay_use", "TOUCH DELAY: OFF", 1);
    hidePanel();
    showPanel();
}

// Every toggle is first set to its off text, so nothing from the previous selection stays on;
// without a selection the physics fields show 0.00 and the delay -1.00, the value of delayOff, and
// the D/S button is left blank.
void PropModule::showValues()
{
    gui->setButtonText("is_dynamic", "", 1);
    gui->setButtonText("rotation_fix", "FIX ROTATION: OFF", 1);
    gui->setButtonText("delay_use", "TOUCH DELAY: OFF", 1);
    if (!hasSelection()) {
        for (const char* key : {"density", "friction"})
            gui->setTextInputText(key, "0.00");
        gui->setTextInputText("delay", "-1.00");
        return;
    }
    // selected is a valid index into records here, since hasSelection held.
    const BoxRecord& record = records[static_cast<std::size_t>(selected)];
    gui->setTextInputText("density", PanelNumber::format(record.density));
    gui->setTextInputText("friction", PanelNumber::format(record.friction));
    gui->setTextInputText("delay", PanelNumber::format(record.delay));
    gui->setButtonText("is_dynamic", record.isDynamic ? "D" : "S", 1);
    if (record.rotationFix)
        gui->setButtonText("rotation_fix", "FIX ROTATION: ON", 1);
    // A delay of 0 s shows ON as well, since isOn accepts 0 and more; -1 stays OFF.
    if (TouchDelay::isOn(record.delay))
        gui->setButtonText("delay_use", "TOUCH DELAY: ON", 1);
}

// The buttons for adding, the touch delay, static or moving, fixed rotation and the physics reset
// are handled here; any other key goes on to ImageObjects::onButtonClick.
void PropModule::onButtonClick(const std::string& key)
{
    if (key == "add_s" || key == "add_d") {
        addFromPath(key == "add_d");
    } else if (key == "delay_use") {
        toggleTouchDelay();
    } else if (key == "is_dynamic") {
        // The panel is refreshed whether the switch was taken or refused, so it is redrawn from
        // the record either way.
        toggleMoving();
        refreshPanel();
    } else if (hasSelection() && key == "rotation_fix") {
        // XOR with true flips the flag; without a selection the click goes on to the base class.
        records[static_cast<std::size_t>(selected)].rotationFix ^= true;
        refreshPanel();
    } else if (hasSelection() && key == "physics_reset") {
        // The same values addFromPath gives a new object.
        records[static_cast<std::size_t>(selected)].density = defaultDensity;
        records[static_cast<std::size_t>(selected)].friction = defaultFriction;
        refreshPanel();
    } else {
        ImageObjects::onButtonClick(key);
    }
}

// The bound is checked before the image is read, so a full tab reads nothing; a null image from
// readNewObject leaves the module as it was.
void PropModule::addFromPath(bool isDynamic)
{
    if (refusedAtBound())
        return;
    QM::Rect rect;
    std::unique_ptr<QM::Bitmap> image = readNewObject(rect);
    if (!image)
        return;
    // A disc is as high as its image is wide.
    if (round)
        rect.h = rect.w;
    // On refusal the image just read is dropped with its unique_ptr and nothing is added.
    if (const std::string why = newObjectRefusal(rect, isDynamic); !why.empty()) {
        refuse(why);
        return;
    }
    // A new object is unrotated, has the default material, free rotation and no touch delay; it is
    // then selected as the last record, objectCount() - 1.
    add(std::move(image), isDynamic, rect, 0.0f, defaultDensity, defaultFriction, false, delayOff);
    selectIndex(objectCount() - 1, false);
    refreshPanel();
}

// Only a switch from static to moving is checked, in order density, friction, then moving width,
// and the first check that fails gives the notice; switching a moving object to static is always
// taken.
void PropModule::toggleMoving()
{
    if (!hasSelection())
        return;
    BoxRecord& record = records[static_cast<std::size_t>(selected)];
    if (!record.isDynamic) {
        // A static body's density and friction play no part until it moves; a file may hold any.
        std::string why;
        if (!PropRanges::densityBuilds(record.density))
            why = PropRanges::densityNotice();
        else if (!PropRanges::frictionBuilds(record.friction))
            why = PropRanges::frictionNotice();
        else if (passesMovingWidth(PropRanges::movingWidth(*selectedRect(), round)))
            why = PropRanges::movingWidthNotice();
        if (!why.empty()) {
            refuse(why);
            return;
        }
    }
    record.isDynamic ^= true;
}

// Decides from the text in the delay field, not from the record: a negative number there switches
// the delay on at 1 s, any other number switches it off, so "-1.00" gives 1 s and "2.50" gives -1.
// On a box panel unreadable text leaves the delay but still refreshes the panel.
void PropModule::toggleTouchDelay()
{
    if (!hasSelection())
        return;
    float shown = 0.0f;
    const bool number = PanelNumber::read(gui->getTextInputText("delay"), shown) == PanelNumber::Reading::Number;
    // The circle panel leaves an input it cannot read as it is.
    if (round && !number)
        return;
    if (number)
        records[static_cast<std::size_t>(selected)].delay = shown < 0.0f ? delayOn : delayOff;
    refreshPanel();
}

// Density, friction and delay are written into the selected record here; every other key,
// position, size or angle, goes to ImageObjects::commitValue.
void PropModule::commitValue(const std::string& key, bool lock)
{
    if (key != "density" && key != "friction" && key != "delay") {
        // Circles keep no ratio when a size is typed.
        ImageObjects::commitValue(key, lock && !round);
        return;
    }
    BoxRecord& record = records[static_cast<std::size_t>(selected)];
    float v = 0.0f;
    const PanelNumber::Reading reading = PanelNumber::read(gui->getTextInputText(key), v);
    if (key == "delay") {
        // Anything but a number switches the delay on with a second; below 0 is off.
        record.delay = reading != PanelNumber::Reading::Number ? delayOn : v < 0.0f ? delayOff : v;
        return;
    }
    // Text that is no number keeps the old value silently; an out-of-range number or one the
    // physics world would refuse keeps it too, but shows the field's notice.
    if (reading == PanelNumber::Reading::NotNumber)
        return;
    // Box2D mixes frictions by the root of their product and weighs by density: neither may be
    // negative, nor so large that the body cannot be moved or the impulses overflow.
    const bool isDensity = key == "density";
    if (reading == PanelNumber::Reading::OutOfRange ||
        !(isDensity ? PropRanges::densityBuilds(v) : PropRanges::frictionBuilds(v))) {
        refuse(isDensity ? PropRanges::densityNotice() : PropRanges::frictionNotice());
        return;
    }
    (isDensity ? record.density : record.friction) = v;
}
