/*
 * Runs the gate as a level module: one two-frame sprite whose resting frame is 0 when closed and 1
 * when open, placed by its centre, and written to and read from level contents. loadAssets builds
 * the sprite and then clears. clear resets the gate to closed at a default centre, and stopRun
 * closes it again after a run.
 */
#include "level/Gate.h"

#include "QMALengine/AnimationManager.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"

Gate::Gate(const QM::Services& services)
    : LevelModule(services),
      animations(std::make_unique<QM::AnimationManager>(renderContext)),
      sprites(std::make_unique<QM::ExtBitmapManager>(renderContext))
{
}

Gate::~Gate() = default;

void Gate::loadAssets()
{
    open = false;
    animations->load("Resources/Images/Ingame/gate.png", 2, 1, "gate");
    sprites->createAnimated(animations->clone(*animations->get("gate")), QM::Rect(0.0f, 0.0f, 300.0f, 350.0f), "gate",
                            true);
    // The sprite keeps its own copy of the sheet.
    animations->destroy("gate");
    clear();
}

void Gate::clear()
{
    open = false;
    applyOpenState();
    modified = false;
    setCentre(QM::Vec2(1000.0f, 800.0f));
}

void Gate::applyOpenState()
{
    // The frame to show, and the shown one at once while no frame animation runs.
    QM::ExtBitmap* sprite = sprites->get("gate");
    sprite->restFrame = open ? 1 : 0;
    // While an animation plays, only restFrame changes, and the visible frame follows the
    // animation.
    if (!sprite->playing)
        sprite->frame = sprite->restFrame;
}

QM::Rect Gate::getRect() const
{
    const QM::Rect* r = sprites->getRect("gate");
    // The sprite rect's x and y hold the centre, so the top-left corner is the centre minus half
    // the size: a 300 by 350 gate at (1000, 800) starts at (850, 625).
    return QM::Rect(r->x - r->w * 0.5f, r->y - r->h * 0.5f, r->w, r->h);
}

QM::Vec2 Gate::getCentre() const
{
    const QM::Rect* r = sprites->getRect("gate");
    return QM::Vec2(r->x, r->y);
}

void Gate::setCentre(QM::Vec2 centre)
{
    QM::Rect* r = sprites->getRect("gate");
    r->x = centre.x;
    r->y = centre.y;
}

void Gate::collect(LevelContents& contents) const { contents.gate.centre = getCentre(); }

bool Gate::apply(const LevelItem& item)
{
    // Any item that is not a GateItem is left alone and reported as false.
    const auto* gate = std::get_if<GateItem>(&item);
    if (!gate)
        return false;
    setCentre(gate->centre);
    return true;
}

void Gate::stopRun()
{
    open = false;
    applyOpenState();
}

void Gate::drawRun() const { sprites->draw("gate"); }

void Gate::updateStores()
{
    sprites->update();
    gui->update();
}
