// The side panel of the ground-line tab: ADD and REMOVE, the line number between two arrows, the
// growing end, and trimming one segment off either end.

#include "level/Surfaces.h"

#include <string>

#include "QMALengine/Bitmap.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/RenderContext.h"
#include "level/NoticeLook.h"

namespace {

// Buttons at rest and lit.
constexpr float restAlpha = 0.7f;
// The chosen end's button ("next" or "prev") rests at litAlpha and the other at restAlpha; hover
// callbacks fade between these two values.
constexpr float litAlpha = 1.0f;

// In drawing order.
const char* const buttonKeys[] = {"add", "remove", "select", "left", "right", "next", "prev", "last", "first"};

} // namespace

// The "select" caption button stands for the whole panel: setSelectCaption, markChosenEnd,
// showPanel, hidePanel, showLimitNotice and drawPanel test this first, so before buildPanel they
// leave the GUI alone.
bool Surfaces::panelBuilt() const { return gui->buttons.contains("select"); }

void Surfaces::buildPanel(float* focus, const QM::Rect& panel)
{
    lineWidth = 3.0f;
    cameraFocus = focus;
    panelRect = panel;
    // Building the panel also starts a fresh set of ground lines: every physics surface goes,
    // numbering restarts at 0 and new points go after the last one.
    physics->clearSurfaces();
    current = 0;
    count = 0;
    editFirst = false;
    hoverLast = false;
    hoverFirst = false;

    gui->setNextButtonsFont("font", 12, QM::Color(1.0f, 1.0f, 1.0f, 1.0f));
    const float px = panel.x, py = panel.y, pw = panel.w, ph = panel.h;
    // Rows lie at whole fourteenths of the panel height, each button 27.5 design units lower.
    const auto row = [py, ph](float fourteenths) { return py + ph * (fourteenths / 14.0f) + 27.5f; };
    const QM::Bitmap* plain = bitmaps->get("button_g");
    const QM::Bitmap* arrow = bitmaps->get("arrow_right");
    // Makes a callback that takes the button's key, so one lambda fades whichever button it is
    // attached to.
    const auto fadeOn = [this](float alpha) { return [this, alpha](const std::string& key) { gui->fadeTo(key, alpha); }; };

    // Offsets from the panel's top in design units; the 0 puts a line on the top edge, and
    // drawPanel draws each one across the full panel width.
    separators.clear();
    separators.push_back(0.0f);
    gui->createButton(plain, QM::Rect(px + pw * 0.5f, row(1.0f), 350.0f, 55.0f), "add", true)
        .setOnClick([this](const std::string&) { onAddClick(); })
        .setOnHoverEnter(fadeOn(litAlpha))
        .setOnHoverLeave(fadeOn(restAlpha));
    gui->createButton(arrow, QM::Rect(px + pw / 6.0f, row(2.0f), 80.0f, 55.0f), "left", true)
        .setOnClick([this](const std::string&) { selectPrevious(); })
        .setOnHoverEnter(fadeOn(litAlpha))
        .setOnHoverLeave(fadeOn(restAlpha));
    // Has no click handler: it only shows the current number, set by setSelectCaption.
    gui->createButton(plain, QM::Rect(px + pw * 0.5f, row(2.0f), 150.0f, 55.0f), "select", true);
    gui->createButton(arrow, QM::Rect(px + pw * 5.0f / 6.0f, row(2.0f), 80.0f, 55.0f), "right", true)
        .setOnClick([this](const std::string&) { selectNext(); })
        .setOnHoverEnter(fadeOn(litAlpha))
        .setOnHoverLeave(fadeOn(restAlpha));
    gui->createButton(plain, QM::Rect(px + pw * 0.5f, row(3.0f), 350.0f, 55.0f), "remove", true)
        .setOnClick([this](const std::string&) { onRemoveClick(); })
        .setOnHoverEnter(fadeOn(litAlpha))
        .setOnHoverLeave(fadeOn(restAlpha));
    // The one arrow picture points right.
    gui->sprites.setFlip("left", true, false);

    // Separators at 4.5 and 7.5 fourteenths split the panel into the line choice, the growing end
    // and the trimming buttons.
    separators.push_back(ph * (4.5f / 14.0f));
    // "next" and "prev" use their own hover callbacks because leaving must keep the chosen end
    // lit, which fadeOn cannot do.
    gui->createButton(plain, QM::Rect(px + pw * 0.5f, row(5.0f), 350.0f, 55.0f), "next", true)
        .setOnClick([this](const std::string&) { onNextClick(); })
        .setOnHoverEnter([this](const std::string&) { onNextHoverEnter(); })
        .setOnHoverLeave([this](const std::string&) { onNextHoverLeave(); });
    gui->createButton(plain, QM::Rect(px + pw * 0.5f, row(6.0f), 350.0f, 55.0f), "prev", true)
        .setOnClick([this](const std::string&) { onPrevClick(); })
        .setOnHoverEnter([this](const std::string&) { onPrevHoverEnter(); })
        .setOnHoverLeave([this](const std::string&) { onPrevHoverLeave(); });

    separators.push_back(ph * (7.5f / 14.0f));
    // Their hover callbacks also set hoverFirst and hoverLast, which drawObjects uses to show in
    // red the segment a click would take off.
    gui->createButton(plain, QM::Rect(px + pw * 0.5f, row(8.0f), 350.0f, 55.0f), "first", true)
        .setOnClick([this](const std::string&) { onFirstClick(); })
        .setOnHoverEnter([this](const std::string&) { onFirstHoverEnter(); })
        .setOnHoverLeave([this](const std::string&) { onFirstHoverLeave(); });
    gui->createButton(plain, QM::Rect(px + pw * 0.5f, row(9.0f), 350.0f, 55.0f), "last", true)
        .setOnClick([this](const std::string&) { onLastClick(); })
        .setOnHoverEnter([this](const std::string&) { onLastHoverEnter(); })
        .setOnHoverLeave([this](const std::string&) { onLastHoverLeave(); });

    // Shown while the last click added no point: why, and what lets the person go on. It says more
    // than fits one line above the panel at a size readable in a 1280 x 720 window, so it takes the
    // free band under "Remove last", wrapped; the label starts its text half a line above its centre.
    gui->createTextLabel(QM::Rect(px + pw * 0.5f, py + ph - 160.0f, pw - 30.0f, 240.0f), "font", 8,
                         QM::Color(1.0f, 1.0f, 1.0f, 1.0f), "", "ground_limit", QM::Margins());
    gui->setTextLabelBacking("ground_limit", NoticeLook::backing);
    // Stays hidden until a click is refused; showLimitNotice then shows it from limitNotice.
    gui->setTextLabelVisible("ground_limit", false);
    gui->setButtonText("add", "ADD", 1);
    gui->setButtonText("remove", "REMOVE", 1);
    gui->setButtonText("next", "Next point", 1);
    gui->setButtonText("prev", "Previous point", 1);
    gui->setButtonText("last", "Remove last", 1);
    gui->setButtonText("first", "Remove first", 1);
    // "next" and "prev" are left out: refreshPanel sets them by which end grows.
    for (const char* key : {"add", "remove", "left", "right", "first", "last"})
        gui->setAlpha(key, restAlpha);
    refreshPanel();

    // Leaves the panel shown: every button visible, and the notice label only when limitNotice
    // holds text.
    hidePanel();
    showPanel();
}

void Surfaces::refreshPanel()
{
    setSelectCaption();
    // The chosen end rests lit, the other dimmed.
    gui->setAlpha(editFirst ? "prev" : "next", litAlpha);
    gui->setAlpha(editFirst ? "next" : "prev", restAlpha);
}

void Surfaces::setSelectCaption()
{
    if (panelBuilt())
        gui->setButtonText("select", std::to_string(current), 1);
}

void Surfaces::markChosenEnd()
{
    if (!panelBuilt())
        return;
    gui->fadeTo(editFirst ? "prev" : "next", litAlpha);
    gui->fadeTo(editFirst ? "next" : "prev", restAlpha);
}

void Surfaces::showPanel()
{
    panelVisible = true;
    if (panelBuilt())
        for (const char* key : buttonKeys)
            gui->setVisible(key, true);
    showLimitNotice();
}

void Surfaces::showLimitNotice()
{
    if (!panelBuilt())
        return;
    gui->setTextLabelText("ground_limit", limitNotice);
    // Needs both a shown panel and text, so hidePanel hides the notice and showPanel brings it
    // back only if a refusal is still pending.
    gui->setTextLabelVisible("ground_limit", panelVisible && !limitNotice.empty());
}

void Surfaces::hidePanel()
{
    panelVisible = false;
    if (panelBuilt())
        for (const char* key : buttonKeys)
            gui->setVisible(key, false);
    showLimitNotice();
}

void Surfaces::drawPanel() const
{
    if (panelVisible) {
        const QM::Color grey(0.4f, 0.4f, 0.4f, 1.0f);
        // Two units of a 1920-wide view scaled to the camera's view width: at viewWidth 3840 the
        // line is 4 world units, so it looks equally thick at every zoom.
        const float thickness = 2.0f * camera->viewWidth / 1920.0f;
        for (float s : separators)
            renderContext->drawLine(camera->designToWorld(QM::Vec2(panelRect.x, panelRect.y + s)),
                                    camera->designToWorld(QM::Vec2(panelRect.x + panelRect.w, panelRect.y + s)), grey,
                                    thickness);
    }
    if (panelBuilt()) {
        for (const char* key : buttonKeys)
            gui->sprites.draw(key);
        gui->drawTextLabel("ground_limit");
    }
}

// ---- Callbacks ----

void Surfaces::onAddClick()
{
    // Takes a new number one past the highest, even when the current number holds no line yet:
    // count 3 makes current 4. That line exists only once a click adds its first point.
    ++count;
    current = count;
    setSelectCaption();
}

void Surfaces::onRemoveClick()
{
    // current and count stay as they are, so the next click starts a new line under the same
    // number.
    if (physics->hasSurface(keyOf(current)))
        physics->destroySurface(keyOf(current));
}

void Surfaces::onNextClick()
{
    // Only "prev" needs to fade: the mouse is over "next", so its hover has already lit it.
    editFirst = false;
    gui->fadeTo("prev", restAlpha);
}

void Surfaces::onNextHoverEnter() { gui->fadeTo("next", litAlpha); }

void Surfaces::onNextHoverLeave()
{
    // The chosen end stays lit.
    if (editFirst)
        gui->fadeTo("next", restAlpha);
}

void Surfaces::onPrevClick()
{
    editFirst = true;
    gui->fadeTo("next", restAlpha);
}

void Surfaces::onPrevHoverEnter() { gui->fadeTo("prev", litAlpha); }

void Surfaces::onPrevHoverLeave()
{
    if (!editFirst)
        gui->fadeTo("prev", restAlpha);
}

void Surfaces::onFirstClick()
{
    // A one-segment line stays whole.
    if (physics->hasSurface(keyOf(current)))
        physics->removeFirstSegment(keyOf(current));
}

void Surfaces::onFirstHoverEnter()
{
    gui->fadeTo("first", litAlpha);
    // Read by drawObjects while the mouse is over the panel.
    hoverFirst = true;
}

void Surfaces::onFirstHoverLeave()
{
    gui->fadeTo("first", restAlpha);
    hoverFirst = false;
}

void Surfaces::onLastClick()
{
    if (physics->hasSurface(keyOf(current)))
        physics->removeLastSegment(keyOf(current));
}

void Surfaces::onLastHoverEnter()
{
    gui->fadeTo("last", litAlpha);
    hoverLast = true;
}

void Surfaces::onLastHoverLeave()
{
    gui->fadeTo("last", restAlpha);
    hoverLast = false;
}
