/*
 * Keeps a module's object selection and the widgets of its side panel. selectIndex fades the old
 * object to 0.4 and the new one to full, and can move the camera focus onto it. The stepping and
 * removal methods go through it or hasSelection and end with refreshPanel. createWidgets records
 * each Widget and creates the matching GUI label, button or input, with callbacks that lead back
 * into the virtual click and Enter handlers. setWidgetsVisible, inputKeys and drawPanel later walk
 * that record or drawnWidgets. Objects a level file holds beyond bound.most are counted by
 * leftOutAtBound, reported by leftOut and forgotten by resetBound.
 */
#include "props/ImageObjects.h"

#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmap.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "QMALengine/Log.h"
#include "QMALengine/RenderContext.h"
#include "level/LevelLimits.h"

namespace {

// Alpha of buttons and inputs at rest. Hovering a button or typing into an input raises it to 1.
constexpr float restAlpha = 0.7f;
// One design pixel in world px per world px of view width (1 / 1920) and height (1 / 1080).
constexpr float perDesignX = 0.00052083336f;
constexpr float perDesignY = 0.00092592591f;

const QM::Color white(1.0f, 1.0f, 1.0f, 1.0f);
const QM::Margins noMargins{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace

// The module's sprite store draws through the module's renderContext.
ImageObjects::ImageObjects(const QM::Services& services, std::string folder, Bound bound)
    : LevelModule(services), sprites(std::make_unique<QM::ExtBitmapManager>(renderContext)), folder(std::move(folder)),
      bound(bound)
{
}

ImageObjects::~ImageObjects() = default;

std::string ImageObjects::leftOut() const
{
    // Adds the objects refused at load to the bodies the physics world refused. For example, n = 1
    // gives "1 <one>" and n = 0 gives an empty string.
    const int n = leftOutCount + notBuiltAtLimit();
    return n > 0 ? LevelLimits::counted(n, bound.one, bound.many) : std::string();
}

bool ImageObjects::leftOutAtBound()
{
    if (!isFull())
        return false;
    // Only the first refused object since the count was reset logs. Loading most + 3 objects logs
    // once and leaves leftOutCount at 3.
    if (leftOutCount == 0)
        QM::logError("The level has more " + std::string(bound.many) + " than the " + std::to_string(bound.most) +
                     " a level may hold; the rest are left out");
    ++leftOutCount;
    return true;
}

void ImageObjects::resetBound()
{
    leftOutCount = 0;
    limitNotice = false;
    // With limitNotice cleared, showLimitNotice stops showing the bound's notice.
    showLimitNotice();
}

bool ImageObjects::hasSelection() const
{
    const int n = objectCount();
    // An index equal to the object count means no selection. The sprite check also rejects an
    // index whose sprite is gone.
    return n > 0 && selected >= 0 && selected < n && sprites->sprites.contains(keyAt(selected));
}

// Does not check the index, so callers first need hasSelection.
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

void ImageObjects::selectIndex(int index, bool bringIntoView)
{
    // The old selection is faded before selected changes, because fadeObject goes by index.
    if (hasSelection())
        fadeObject(selected, 0.4f);
    selected = index;
    // An out-of-range index, such as objectCount(), leaves nothing selected.
    if (!hasSelection())
        return;
    fadeObject(selected, 1.0f);
    if (bringIntoView) {
        const QM::Rect* r = selectedRect();
        // Focuses on the rectangle's centre. For example, x = 100 and w = 200 give 200.
        cameraFocus[0] = r->x + r->w * 0.5f;
        cameraFocus[1] = r->y + r->h * 0.5f;
    }
}

void ImageObjects::selectNext()
{
    if (isPathEditing())
        return;
    // May step one past the last object. With 3 objects and selected = 2, selected becomes 3 and
    // nothing is selected; selectPrevious then returns to 2.
    if (selected < objectCount())
        selectIndex(selected + 1, true);
    refreshPanel();
}

void ImageObjects::selectPrevious()
{
    if (isPathEditing())
        return;
    if (selected > 0)
        selectIndex(selected - 1, true);
    refreshPanel();
}

void ImageObjects::removeSelected()
{
    if (!hasSelection())
        return;
    // The sprite is destroyed before eraseAt, because keyAt needs the entry. When index 0 is
    // removed, selected stays 0 and names the next object. When the list empties, 0 equals the
    // count and nothing is selected.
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

QM::Vec2 ImageObjects::freeViewCentre() const
{
    const float vw = camera->viewWidth, vh = camera->viewHeight;
    // Moves the view centre left by half the panel width and down by half the panel's top offset,
    // scaling design units by view/1920 and view/1080. With vw = 1920 and a panel 400 wide, the
    // centre moves 200 px left.
    return QM::Vec2(camera->x + vw * 0.5f - (vw / 1920.0f) * panelRect.w * 0.5f,
                    camera->y + vh * 0.5f + (vh / 1080.0f) * panelRect.y * 0.5f);
}

// ---------------------------------------------------------------------------------------------
// The panel's widgets

void ImageObjects::createWidgets(const std::vector<Widget>& list)
{
    for (const Widget& w : list) {
        // Recorded before the GUI widget exists; setWidgetsVisible and inputKeys go by this
        // record.
        widgets.push_back(w);
        switch (w.kind) {
        case Kind::Label:
            gui->createTextLabel(w.rect, "font", w.sizeIndex, white, w.text, w.key, noMargins);
            break;
        case Kind::Button:
            gui->createButton(bitmaps->get(w.image), w.rect, w.key, true)
                .setOnClick([this](const std::string& k) {
                    // Any refusal notice ends before the virtual handler runs.
                    clearRefusal();
                    onButtonClick(k);
                })
                .setOnHoverEnter([this](const std::string& k) { gui->fadeTo(k, 1.0f); })
                .setOnHoverLeave([this](const std::string& k) { gui->fadeTo(k, restAlpha); });
            // A button with empty text keeps no caption until one is set later.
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
        // Each kind has its own visibility call, keyed by the widget key.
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
    // Draws nothing until a panel is built.
    if (widgets.empty())
        return;
    if (panelVisible) {
        // Design units to world px under the editor camera: 2 design px thick at every zoom.
        const float sx = camera->viewWidth * perDesignX, sy = camera->viewHeight * perDesignY;
        for (float s : separators) {
            // Separator offsets are relative to the panel's top. With a view 1080 high, sy = 1, so
            // design units map one to one.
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
    // key must name an existing text input, since the result is used unchecked.
    gui->getTextInput(key)->focused = true;
    gui->setTextInputAlpha(key, 1.0f);
}

void ImageObjects::stopEditing(const std::string& key)
{
    gui->getTextInput(key)->focused = false;
    // Returns the input to the rest alpha that createWidgets gave it.
    gui->setTextInputAlpha(key, restAlpha);
}
