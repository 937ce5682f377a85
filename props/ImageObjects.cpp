#include "props/ImageObjects.h"

#include <algorithm>
#include <cmath>

#include "QMALengine/Bitmap.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmap.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/Utilities.h"
#include "level/PanelNumber.h"
#include "props/ImagePath.h"

namespace {

constexpr float restAlpha = 0.7f;
// One design pixel in world px per world px of view width (1 / 1920) and height (1 / 1080).
constexpr float perDesignX = 0.00052083336f;
constexpr float perDesignY = 0.00092592591f;
// Degrees typed, radians stored.
constexpr float radPerDeg = 0.017453292f;

const QM::Color white(1.0f, 1.0f, 1.0f, 1.0f);
const QM::Margins noMargins{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace

ImageObjects::ImageObjects(const QM::Services& services, std::string folder)
    : LevelModule(services), sprites(std::make_unique<QM::ExtBitmapManager>(renderContext)), folder(std::move(folder))
{
}

ImageObjects::~ImageObjects() = default;

bool ImageObjects::hasSelection() const
{
    const int n = objectCount();
    return n > 0 && selected >= 0 && selected < n && sprites->sprites.contains(keyAt(selected));
}

QM::Rect* ImageObjects::selectedRect() const { return sprites->getRect(keyAt(selected)); }

void ImageObjects::fadeObject(int index, float alpha) { sprites->fadeTo(keyAt(index), alpha, 0.05f, false, true, 0); }

void ImageObjects::setAllOpaque()
{
    for (int i = 0; i < objectCount(); ++i)
        fadeObject(i, 1.0f);
}

void ImageObjects::setAllFaded()
{
    for (int i = 0; i < objectCount(); ++i)
        fadeObject(i, 0.4f);
}

void ImageObjects::selectNext()
{
    if (isPathEditing())
        return;
    if (selected < objectCount()) {
        if (hasSelection())
            fadeObject(selected, 0.4f);
        ++selected;
        if (hasSelection()) {
            fadeObject(selected, 1.0f);
            const QM::Rect* r = selectedRect();
            cameraFocus[0] = r->x + r->w * 0.5f;
            cameraFocus[1] = r->y + r->h * 0.5f;
        }
    }
    refreshPanel();
}

void ImageObjects::selectPrevious()
{
    if (isPathEditing())
        return;
    if (selected > 0) {
        if (hasSelection())
            fadeObject(selected, 0.4f);
        --selected;
        if (hasSelection()) {
            fadeObject(selected, 1.0f);
            const QM::Rect* r = selectedRect();
            cameraFocus[0] = r->x + r->w * 0.5f;
            cameraFocus[1] = r->y + r->h * 0.5f;
        }
    }
    refreshPanel();
}

void ImageObjects::removeSelected()
{
    if (!hasSelection())
        return;
    sprites->destroy(keyAt(selected));
    eraseAt(selected);
    if (selected > 0)
        --selected;
    if (hasSelection())
        fadeObject(selected, 1.0f);
    refreshPanel();
}

bool ImageObjects::isPathEditing() const
{
    // Before the panel is built there is nothing to type into.
    const QM::TextInput* path = gui->inputs.find("path");
    return path && path->focused;
}

QM::Vec2 ImageObjects::mouseInWorld() const
{
    return camera->windowToWorld(QM::Vec2(static_cast<float>(input->mouse.x), static_cast<float>(input->mouse.y)),
                                 services.display->windowWidth, services.display->windowHeight);
}

QM::Vec2 ImageObjects::freeViewCentre() const
{
    const float vw = camera->viewWidth, vh = camera->viewHeight;
    return QM::Vec2(camera->x + vw * 0.5f - (vw / 1920.0f) * panelRect.w * 0.5f,
                    camera->y + vh * 0.5f + (vh / 1080.0f) * panelRect.y * 0.5f);
}

// ---------------------------------------------------------------------------------------------
// The panel's widgets

void ImageObjects::createWidgets(const std::vector<Widget>& list)
{
    for (const Widget& w : list) {
        widgets.push_back(w);
        switch (w.kind) {
        case Kind::Label:
            gui->createTextLabel(w.rect, "font", w.sizeIndex, white, w.text, w.key, noMargins);
            break;
        case Kind::Button:
            gui->createButton(bitmaps->get(w.image), w.rect, w.key, true)
                .setOnClick([this](const std::string& k) { onButtonClick(k); })
                .setOnHoverEnter([this](const std::string& k) { gui->fadeTo(k, 1.0f); })
                .setOnHoverLeave([this](const std::string& k) { gui->fadeTo(k, restAlpha); });
            if (!w.text.empty())
                gui->setButtonText(w.key, w.text, 1);
            gui->setAlpha(w.key, restAlpha);
            break;
        case Kind::Input:
            gui->createTextInput(w.rect, 1, w.maxLength, "font", w.sizeIndex, white, bitmaps->get(w.image), w.key,
                                 w.numeric, w.text, true, noMargins)
                .setOnClick([this](const std::string& k) { onInputClick(k); })
                .setOnHoverLeave([this](const std::string& k) { onInputEnter(k); });
            gui->setTextInputAlpha(w.key, restAlpha);
            break;
        }
    }
}

void ImageObjects::setWidgetsVisible(bool visible)
{
    for (const Widget& w : widgets) {
        if (w.kind == Kind::Button)
            gui->setVisible(w.key, visible);
        else if (w.kind == Kind::Label)
            gui->setTextLabelVisible(w.key, visible);
        else
            gui->setTextInputVisible(w.key, visible);
    }
}

std::vector<std::string> ImageObjects::inputKeys() const
{
    std::vector<std::string> keys;
    for (const Widget& w : widgets)
        if (w.kind == Kind::Input)
            keys.push_back(w.key);
    return keys;
}

void ImageObjects::drawPanel() const
{
    if (widgets.empty())
        return;
    if (panelVisible) {
        // Design units to world px under the editor camera: 2 design px thick at every zoom.
        const float sx = camera->viewWidth * perDesignX, sy = camera->viewHeight * perDesignY;
        for (float s : separators) {
            const float y = camera->y + (panelRect.y + s) * sy;
            renderContext->drawLine(QM::Vec2(camera->x + panelRect.x * sx, y),
                                    QM::Vec2(camera->x + (panelRect.x + panelRect.w) * sx, y),
                                    QM::Color(0.4f, 0.4f, 0.4f, 1.0f), 2.0f * sx);
        }
    }
    for (const std::string& key : drawnWidgets) {
        if (gui->buttons.contains(key))
            gui->sprites.draw(key);
        else if (gui->labels.contains(key))
            gui->drawTextLabel(key);
        else
            gui->drawTextInput(key);
    }
}

void ImageObjects::startEditing(const std::string& key)
{
    gui->getTextInput(key)->focused = true;
    gui->setTextInputAlpha(key, 1.0f);
}

void ImageObjects::stopEditing(const std::string& key)
{
    gui->getTextInput(key)->focused = false;
    gui->setTextInputAlpha(key, restAlpha);
}

// ---------------------------------------------------------------------------------------------
// The image path

std::unique_ptr<QM::Bitmap> ImageObjects::readImagePath()
{
    const std::string typed = gui->getTextInputText("path");
    if (typed.empty())
        return nullptr;
    const std::string problem = ImagePath::refusal(typed);
    std::unique_ptr<QM::Bitmap> image;
    if (problem.empty())
        image = ImagePath::read(folder + typed);
    QM::TextLabel* label = gui->getTextLabel("is_path");
    label->colour = image ? QM::Color(0.0f, 1.0f, 0.0f, 1.0f) : QM::Color(1.0f, 0.0f, 0.0f, 1.0f);
    // The colour takes effect with the next text; the same text twice would not render again.
    gui->setTextLabelText("is_path", "");
    gui->setTextLabelText("is_path", image ? "Image found" : problem.empty() ? "Image not found" : problem);
    return image;
}

bool ImageObjects::checkImagePath() { return readImagePath() != nullptr; }

void ImageObjects::nextPrecreated()
{
    if (!precreated.empty()) {
        ++precreatedIndex;
        if (precreatedIndex > static_cast<int>(precreated.size()) - 1)
            precreatedIndex = 0;
        gui->setTextInputText("path", precreated[static_cast<std::size_t>(precreatedIndex)]);
        checkImagePath();
    }
    refreshPanel();
}

void ImageObjects::togglePathEditing()
{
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
    if (gui->getTextInput("select")->focused) {
        onSelectCommit();
        return;
    }
    refreshPanel();
    startEditing("select");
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
        const double d = std::trunc(static_cast<double>(typed));
        index = d <= 0.0 ? 0 : d > n ? n : static_cast<int>(d) - 1;
    }
    if (hasSelection())
        fadeObject(selected, 0.4f);
    selected = index;
    if (hasSelection()) {
        fadeObject(selected, 1.0f);
        const QM::Rect* r = selectedRect();
        cameraFocus[0] = r->x + r->w * 0.5f;
        cameraFocus[1] = r->y + r->h * 0.5f;
    }
    refreshPanel();
}

// ---------------------------------------------------------------------------------------------
// Position, size and angle

void ImageObjects::resetPosition()
{
    if (!hasSelection())
        return;
    QM::Rect* r = selectedRect();
    r->x = 0.0f;
    r->y = 0.0f;
    refreshPanel();
}

void ImageObjects::resetSize()
{
    if (!hasSelection())
        return;
    QM::Rect* r = selectedRect();
    const QM::Rect& natural = *sprites->get(keyAt(selected))->bitmap->source;
    r->w = std::max(natural.w, minimumSize);
    r->h = std::max(natural.h, minimumSize);
    refreshPanel();
}

void ImageObjects::resetAngle()
{
    if (!hasSelection())
        return;
    sprites->get(keyAt(selected))->angle = 0.0f;
    refreshPanel();
}

void ImageObjects::toggleSizeLock()
{
    sizeLock = !sizeLock;
    gui->setButtonText("size_lock", sizeLock ? "LOCK W-H: ON" : "LOCK W-H: OFF", 1);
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
    if (gui->getTextInput(key)->focused) {
        // A click commit never keeps the ratio.
        commitValue(key, false);
        refreshPanel();
        return;
    }
    refreshPanel();
    startEditing(key);
}

void ImageObjects::onValueEnter(const std::string& key)
{
    if (hasSelection())
        commitValue(key, sizeLock);
    refreshPanel();
}

void ImageObjects::commitValue(const std::string& key, bool lock)
{
    float v = 0.0f;
    const PanelNumber::Reading reading = PanelNumber::read(gui->getTextInputText(key), v);
    QM::Rect* r = selectedRect();
    if (key == "size_x" || key == "size_y") {
        // No number at all is the smallest size; one too large for a float changes nothing.
        if (reading == PanelNumber::Reading::OutOfRange)
            return;
        const float size = reading == PanelNumber::Reading::Number ? std::max(v, minimumSize) : minimumSize;
        float& side = key == "size_x" ? r->w : r->h;
        float& other = key == "size_x" ? r->h : r->w;
        const float old = side;
        side = size;
        // The other side follows the ratio while that gives a finite size of at least the minimum.
        if (lock && old > 0.0f) {
            const float scaled = other * (size / old);
            if (std::isfinite(scaled))
                other = std::max(scaled, minimumSize);
        }
        return;
    }
    if (reading != PanelNumber::Reading::Number)
        return;
    if (key == "position_x")
        r->x = v;
    else if (key == "position_y")
        r->y = v;
    else if (key == "angle")
        sprites->get(keyAt(selected))->angle = v * radPerDeg;
}
