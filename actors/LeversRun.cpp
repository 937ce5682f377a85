// The levers in a run: E within reach switches them on, a delay switches them off again, and the
// gate waits for all of them.

#include "actors/Levers.h"

#include "QMALengine/ExtBitmap.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/Utilities.h"
#include "level/RunRules.h"

namespace {

// Frames of the lever sheet: off, and on.
constexpr int offFrame = 0;
constexpr int onFrame = 4;
// Each frame of the switch shows for 3 + 1 updates.
constexpr int switchFrameDelay = 3;

} // namespace

void Levers::setRestFrame(const std::string& key, int frame)
{
    QM::ExtBitmap* sprite = sprites->get(key);
    sprite->restFrame = frame;
    if (!sprite->playing)
        sprite->frame = frame;
}

void Levers::startRun()
{
    for (LeverRecord& record : records) {
        setRestFrame(record.key, offFrame);
        record.on = false;
    }
}

void Levers::stopRun()
{
    for (const LeverRecord& record : records)
        setRestFrame(record.key, offFrame);
}

void Levers::runTick(const RunTick& tick) { update(tick.usePressed, tick.playerRect); }

void Levers::update(bool usePressed, const QM::Rect& playerRect)
{
    for (LeverRecord& record : records) {
        // Reach is judged on the unturned 90 x 150 px rectangle, whatever the lever's angle.
        if (usePressed && run::rectsTouch(*sprites->getRect(record.key), playerRect)) {
            setRestFrame(record.key, onFrame);
            sprites->playFrames(record.key, offFrame, onFrame, switchFrameDelay, false, 0);
            record.on = true;
            record.countdown = QM::secondsToTicks(record.delay, run::ticksPerSecond);
        }
        // The update of use counts already, so a lever stays on for exactly its ticks.
        if (record.on && record.delay > 0.0f) {
            --record.countdown;
            if (record.countdown < 0) {
                record.on = false;
                setRestFrame(record.key, offFrame);
                sprites->playFrames(record.key, onFrame, offFrame, switchFrameDelay, false, 0);
            }
        }
    }
}

bool Levers::allowsGateOpen() const
{
    for (const LeverRecord& record : records)
        if (!record.on)
            return false;
    return true;
}
