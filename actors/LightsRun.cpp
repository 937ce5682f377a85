// The lights in a run: blinking lights hold lit, fade down, hold dark and fade up again.

#include "actors/Lights.h"

#include "QMALengine/LightSystem.h"
#include "QMALengine/Utilities.h"
#include "level/RunRules.h"

void Lights::startRun()
{
    for (LightRecord& record : records) {
        if (!blinks(record))
            continue;
        const float firstHold = record.delayFirstOn ? record.delayOn : record.delayOff;
        record.countdown = QM::secondsToTicks(firstHold, run::ticksPerSecond);
        record.phaseOn = record.delayFirstOn;
        record.holding = true;
        record.savedIntensity = lightSystem->getIntensity(record.key);
        // The first phase is a hold only: a light that starts dark is dark at once.
        if (!record.delayFirstOn)
            lightSystem->setIntensity(record.key, 0.0f);
    }
}

void Lights::update()
{
    for (LightRecord& record : records) {
        if (!blinks(record))
            continue;
        if (record.holding) {
            --record.countdown;
            if (record.countdown >= 0)
                continue;
            // The hold is over: the other phase begins with its fade, and its hold time is set now.
            record.holding = false;
            record.phaseOn = !record.phaseOn;
            const float hold = record.phaseOn ? record.delayOn : record.delayOff;
            record.countdown = QM::secondsToTicks(hold, run::ticksPerSecond);
            continue;
        }
        // Fading: the step that would pass a bound lands on it and begins the hold.
        float v = lightSystem->getIntensity(record.key) + (record.phaseOn ? record.delaySpeed : -record.delaySpeed);
        if (v < 0.0f) {
            v = 0.0f;
            record.holding = true;
        } else if (v > record.savedIntensity) {
            v = record.savedIntensity;
            record.holding = true;
        }
        lightSystem->setIntensity(record.key, v);
    }
}

void Lights::stopRun()
{
    for (const LightRecord& record : records)
        if (blinks(record))
            lightSystem->setIntensity(record.key, record.savedIntensity);
}
