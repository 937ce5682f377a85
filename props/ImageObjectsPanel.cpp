// The panel controls that boxes, circles and backgrounds share: showing and hiding the panel,
// the image path, the selection typed as a number, and the typed position, size and angle.

#include "props/ImageObjects.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "QMALengine/Bitmap.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/ExtBitmap.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Utilities.h"
#include "level/PanelNumber.h"
#include "props/ImagePath.h"

namespace {

// Degrees typed, radians stored; radians shown as degrees.
constexpr float radPerDeg = 0.017453292f;
// The pair converts between the panel's degrees and the radians kept on each sprite: a stored
// angle of about 1.5708 shows as about 90.
constexpr float degPerRad = 57.29578f;

const QM::Color white(1.0f, 1.0f, 1.0f, 1.0f);

} // namespace

// The module's panel is built first, then every object is cleared; precreatedIndex starts at -1 so
// the first nextPrecreated lands on index 0.
void ImageObjects::startPanel(float* focus, const QM::Rect& panel, std::vector<std::string> builtIn)
{
    LevelModule::buildPanel(focus, panel);
    clear();
    precreatedIndex = -1;
    precreated = std::move(builtIn);
    gui->setNextButtonsFont("font", 12, white);
}

void ImageObjects::hidePanel()
{
    // The flag is set before the early return so it holds even before the editor's widgets exist,
    // since showLimitNotice reads it.
    panelVisible = false;
    if (widgets.empty())
        return;
    // The refusal is dropped on hiding, so reopening the panel shows only the count notice, and
    // that only while the tab is still full.
    clearRefusal();
    setWidgetsVisible(false);
    refreshPanel();
    // Every object fades while the panel is hidden; showPanel brings only the selected one back to
    // full.
    setAllFaded();
}

void ImageObjects::showPanel()
{
    panelVisible = true;
    // Any drag, resize or turn under way when the panel closed is dropped, so reopening never
    // resumes it.
    dragging = resizing = rotating = false;
    grabOffset = QM::Vec2(0.0f, 0.0f);
    if (widgets.empty())
        return;
    setWidgetsVisible(true);
    if (hasSelection()) {
        fadeObject(selected, 1.0f);
        refreshPanel();
    }
    showLimitNotice();
}

void ImageObjects::refreshPanel()
{
    if (widgets.empty())
        return;
    // The box shows a 1-based number; after a click on empty space selected equals objectCount(),
    // so it shows one past the last.
    gui->setTextInputText("select", std::to_string(selected + 1));
    // Ending every edit replaces text that was typed but not committed with the stored values
    // written below.
    for (const std::string& key : inputKeys())
        stopEditing(key);
    const char* const placeKeys[] = {"position_x", "position_y", "size_x", "size_y", "angle"};
    if (hasSelection()) {
        const QM::ExtBitmap* sprite = sprites->get(keyAt(selected));
        const QM::Rect& r = *sprite->bitmap->destination;
        // Values come from the sprite's destination rect, with the angle turned from radians into
        // the degrees the panel shows.
        const float values[] = {r.x, r.y, r.w, r.h, sprite->angle * degPerRad};
        for (std::size_t i = 0; i < std::size(placeKeys); ++i)
            gui->setTextInputText(placeKeys[i], PanelNumber::format(values[i]));
    } else {
        for (const char* key : placeKeys)
            gui->setTextInputText(key, "0.00");
    }
    showValues();
    showLimitNotice();
}

std::unique_ptr<QM::Bitmap> ImageObjects::readImagePath()
{
    const std::string typed = gui->getTextInputText("path");
    if (typed.empty())
        return nullptr;
    // The path is checked before the bitmap store is asked, so a refused path is never read; the
    // folder is prefixed only after it passes.
    const std::string problem = ImagePath::refusal(typed);
    std::unique_ptr<QM::Bitmap> image;
    if (problem.empty())
        image = bitmaps->tryShare(folder + typed);
    QM::TextLabel* label = gui->getTextLabel("is_path");
    label->colour = image ? QM::Color(0.0f, 1.0f, 0.0f, 1.0f) : QM::Color(1.0f, 0.0f, 0.0f, 1.0f);
    // The colour takes effect with the next text; the same text twice would not render again.
    gui->setTextLabelText("is_path", "");
    // The label reads "Image found", "Image not found" for an allowed path that could not be read,
    // or the refusal reason itself.
    gui->setTextLabelText("is_path", image ? "Image found" : problem.empty() ? "Image not found" : problem);
    return image;
}

// The bitmap is read only to update the label and is dropped at once.
bool ImageObjects::checkImagePath() { return readImagePath() != nullptr; }

std::unique_ptr<QM::Bitmap> ImageObjects::readNewObject(QM::Rect& rect)
{
    std::unique_ptr<QM::Bitmap> image = readImagePath();
    if (!image)
        return nullptr;
    const QM::Vec2 c = freeViewCentre();
    // Each side is at least minimumSize, and the rect is centred on the free view centre: with
    // centre (500, 300) and a 64 by 32 image, the rect is (468, 284, 64, 32).
    const float w = std::max(image->source->w, minimumSize);
    const float h = std::max(image->source->h, minimumSize);
    rect = QM::Rect(c.x - w / 2.0f, c.y - h / 2.0f, w, h);
    return image;
}

void ImageObjects::nextPrecreated()
{
    if (!precreated.empty()) {
        ++precreatedIndex;
        // The index wraps: with three built-in paths it goes 0, 1, 2, 0.
        if (precreatedIndex > static_cast<int>(precreated.size()) - 1)
            precreatedIndex = 0;
        gui->setTextInputText("path", precreated[static_cast<std::size_t>(precreatedIndex)]);
        checkImagePath();
    }
    refreshPanel();
}

void ImageObjects::togglePathEditing()
{
    // A second press commits the typed path and checks it instead of restarting the edit.
    if (isPathEditing()) {
        stopEditing("path");
        checkImagePath();
        return;
    }
    refreshPanel();
    startEditing("path");
}

void ImageObjects::onPathClick()
{
    refreshPanel();
    startEditing("path");
}

void ImageObjects::onPathCommit()
{
    stopEditing("path");
    checkImagePath();
}

// ---------------------------------------------------------------------------------------------
// The selection typed as a number

void ImageObjects::onSelectClick()
{
    // A click on the box while it is being edited commits it instead of starting again.
    if (gui->getTextInput("select")->focused) {
        onSelectCommit();
        return;
    }
    refreshPanel();
    startEditing("select");
    // The box is emptied so the number is typed from scratch.
    gui->setTextInputText("select", "");
}

void ImageObjects::onSelectCommit()
{
    const int n = objectCount();
    const std::string text = gui->getTextInputText("select");
    // 1-based; past the last: nothing; 0, below, or no whole number: the first.
    int index = 0;
    float typed = 0.0f;
    if (QM::isInteger(text) && PanelNumber::read(text, typed) == PanelNumber::Reading::Number) {
        // The comparison runs in double, so a huge typed number cannot overflow an int. With five
        // objects: "3" gives index 2, "5" gives 4, "7" gives 5 (one past the last, so nothing is
        // selected), and "0" or "-2" give 0.
        const double d = std::trunc(static_cast<double>(typed));
        index = d <= 0.0 ? 0 : d > n ? n : static_cast<int>(d) - 1;
    }
    selectIndex(index, true);
    refreshPanel();
}

// ---------------------------------------------------------------------------------------------
// Position, size and angle

void ImageObjects::resetPosition()
{
    if (!hasSelection())
        return;
    const QM::Rect* r = selectedRect();
    // The size is kept and the top-left goes to the origin, through tryPlace, so a refused place
    // leaves the object where it was and shows the notice.
    tryPlace(QM::Rect(0.0f, 0.0f, r->w, r->h), false);
    refreshPanel();
}

void ImageObjects::resetSize()
{
    if (!hasSelection())
        return;
    const QM::Rect* r = selectedRect();
    const QM::Rect& natural = *sprites->get(keyAt(selected))->bitmap->source;
    // The natural size is the bitmap's source size, held to at least minimumSize; sized=true
    // selects the size notice on refusal.
    tryPlace(QM::Rect(r->x, r->y, std::max(natural.w, minimumSize), std::max(natural.h, minimumSize)), true);
    refreshPanel();
}

void ImageObjects::resetAngle()
{
    if (!hasSelection())
        return;
    // The angle is set directly, with no refusal check.
    sprites->get(keyAt(selected))->angle = 0.0f;
    refreshPanel();
}

void ImageObjects::toggleSizeLock()
{
    sizeLock = !sizeLock;
    gui->setButtonText("size_lock", sizeLock ? "LOCK W-H: ON" : "LOCK W-H: OFF", 1);
}

void ImageObjects::onButtonClick(const std::string& key)
{
    using Action = void (ImageObjects::*)();
    // Keys that are not in this table do nothing; the first match runs its member function.
    static const std::pair<const char*, Action> actions[] = {
        {"set_precreated", &ImageObjects::nextPrecreated}, {"set_path", &ImageObjects::togglePathEditing},
        {"left", &ImageObjects::selectPrevious},           {"right", &ImageObjects::selectNext},
        {"remove", &ImageObjects::removeSelected},         {"position_reset", &ImageObjects::resetPosition},
        {"size_reset", &ImageObjects::resetSize},          {"size_lock", &ImageObjects::toggleSizeLock},
        {"angle_reset", &ImageObjects::resetAngle},
    };
    for (const auto& [name, action] : actions) {
        if (key == name) {
            (this->*action)();
            return;
        }
    }
}

void ImageObjects::onInputClick(const std::string& key)
{
    if (key == "path")
        onPathClick();
    else if (key == "select")
        onSelectClick();
    else
        onValueClick(key);
}

void ImageObjects::onInputEnter(const std::string& key)
{
    if (key == "path")
        onPathCommit();
    else if (key == "select")
        onSelectCommit();
    else
        onValueEnter(key);
}

void ImageObjects::onValueClick(const std::string& key)
{
    if (!hasSelection())
        return;
    // A second click on a focused box commits it; unlike Enter, it ignores the size lock.
    if (gui->getTextInput(key)->focused) {
        // A click commit never keeps the ratio.
        clearRefusal();
        commitValue(key, false);
        refreshPanel();
        return;
    }
    refreshPanel();
    startEditing(key);
}

void ImageObjects::onValueEnter(const std::string& key)
{
    clearRefusal();
    // Enter commits with the size lock, but only when something is selected; the panel refreshes
    // either way.
    if (hasSelection())
        commitValue(key, sizeLock);
    refreshPanel();
}

void ImageObjects::commitValue(const std::string& key, bool lock)
{
    float v = 0.0f;
    const PanelNumber::Reading reading = PanelNumber::read(gui->getTextInputText(key), v);
    // A number past a float's range is taken as that far off, which nothing may be placed at.
    if (reading == PanelNumber::Reading::OutOfRange)
        v = std::numeric_limits<float>::infinity();
    QM::Rect r = *selectedRect();
    if (key == "size_x" || key == "size_y") {
        // No number at all is the smallest size.
        const float size = reading == PanelNumber::Reading::NotNumber ? minimumSize : std::max(v, minimumSize);
        float& side = key == "size_x" ? r.w : r.h;
        float& other = key == "size_x" ? r.h : r.w;
        const float old = side;
        side = size;
        // The other side follows the ratio while that gives a finite size of at least the minimum.
        if (lock && old > 0.0f) {
            const float scaled = other * (size / old);
            if (std::isfinite(scaled))
                other = std::max(scaled, minimumSize);
        }
        tryPlace(r, true);
        return;
    }
    // For position and angle, text that is not a number leaves the object unchanged.
    if (reading == PanelNumber::Reading::NotNumber)
        return;
    if (key == "position_x" || key == "position_y") {
        (key == "position_x" ? r.x : r.y) = v;
        tryPlace(r, false);
    } else if (key == "angle" && reading == PanelNumber::Reading::Number) {
        sprites->get(keyAt(selected))->angle = v * radPerDeg;
    }
}
