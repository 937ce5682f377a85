/*
 * update walks the sprites in store order, running stepFrames while animated and playing,
 * stepAlpha while alphaActive and stepTint while tintActive. Each step moves its value once, then
 * checks for an end of its range: a ping-pong turns round there, a pass with loops or repeats left
 * restarts after onPass, and the last pass clears the running state before onEnd, so onEnd may
 * start something new.
 */
#include "QMALengine/ExtBitmapManager.h"

// The once-per-update advance of every sprite: its frames, its alpha fade and its tint fade, each
// with the callbacks at a pass and at the end.

#include <cmath>

namespace QM {

namespace {

void call(const std::function<void(std::string)>& slot, const std::string& key)
{
    if (slot)
        slot(key);
}

bool sameRgb(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

} // namespace

void ExtBitmapManager::stepFrames(ExtBitmap& s, const std::string& key)
{
    // The frame moves up on the outward leg of a forward range or the way back of a reversed one,
    // down otherwise.
    s.countdown -= 1;
    if (s.countdown < 0) {
        s.countdown = s.frameDelay;
        s.frame += (s.returning == s.reverse) ? 1 : -1;
    }
    int end;
    bool atHigh;
    if (s.frame > s.highFrame) {
        end = s.highFrame;
        atHigh = true;
    } else if (s.frame < s.lowFrame) {
        end = s.lowFrame;
        atHigh = false;
    } else {
        return;
    }
    // A ping-pong turns round on its end frame, which is held for a second period rather than
    // skipped.
    if (s.pingPong && !s.returning) {
        s.returning = true;
        s.frame = end;
        return;
    }
    if (s.loops == 0) {
        stop(s);
        call(s.frameCallbacks->onEnd, key);
        return;
    }
    if (s.loops > 0)
        s.loops -= 1;
    call(s.frameCallbacks->onPass, key);
    if (s.pingPong) {
        s.returning = false;
        s.frame = end;
    } else {
        // A plain loop wraps to the far end: 0 .. 3 plays 0, 1, 2, 3, 0, and so on.
        s.frame = atHigh ? s.lowFrame : s.highFrame;
    }
}

void ExtBitmapManager::stepAlpha(ExtBitmap& s, const std::string& key)
{
    const float goal = s.alphaReturning ? s.alphaStart : s.alphaTarget;
    const float d = std::fabs(goal - s.alpha);
    // The last step snaps onto the goal, so a step that never lands exactly still ends there.
    const bool snap = s.alphaReturning ? s.alphaStep >= d : s.alphaStep > d;
    if (snap)
        s.alpha = goal;
    else if (s.alpha <= goal)
        s.alpha += s.alphaStep;
    else
        s.alpha -= s.alphaStep;

    bool endedAtTarget;
    // Target 0 by 0.25 from 1 gives 0.75, 0.5, 0.25, then 0: since 0.25 > 0.25 fails, the last
    // subtraction lands exactly.
    if (s.alpha == s.alphaTarget) {
        if (s.alphaPingPong && !s.alphaReturning) {
            s.alphaReturning = true;
            s.alpha = s.alphaTarget;
            return;
        }
        endedAtTarget = true;
    } else if (s.alpha == s.alphaStart) {
        if (!s.alphaReturning) {
            s.alphaReturning = true;
            s.alpha = s.alphaStart;
            return;
        }
        endedAtTarget = false;
    } else {
        return;
    }

    if (s.alphaRepeats == 0) {
        s.alphaActive = false;
        s.alphaPingPong = false;
        s.alphaReturning = false;
        // A later fadeTo without fromCurrent then starts from where this fade stopped.
        s.alphaStart = s.alpha;
        call(s.alphaCallbacks->onEnd, key);
        return;
    }
    if (s.alphaRepeats > 0)
        s.alphaRepeats -= 1;
    call(s.alphaCallbacks->onPass, key);
    if (endedAtTarget) {
        if (s.alphaPingPong) {
            s.alphaReturning = !s.alphaReturning;
            s.alpha = s.alphaTarget;
        } else {
            s.alpha = s.alphaStart;
        }
    } else {
        s.alphaReturning = !s.alphaReturning;
        s.alpha = s.alphaStart;
    }
}

void ExtBitmapManager::stepTint(ExtBitmap& s, const std::string& key)
{
    const Color goal = s.tintReturning ? s.tintStart : s.tintTarget;
    const float dr = goal.r - s.tint.r, dg = goal.g - s.tint.g, db = goal.b - s.tint.b;
    // Only when every channel is within one step do all three snap; otherwise the colour moves
    // tintStep along the line. White to black by 0.5 goes 1, 0.711, 0.423, then 0 on the third
    // update.
    if (s.tintStep >= std::fabs(dr) && s.tintStep >= std::fabs(dg) && s.tintStep >= std::fabs(db)) {
        s.tint = Color(goal.r, goal.g, goal.b);
    } else {
        const float length = std::sqrt(dr * dr + dg * dg + db * db);
        if (length != 0.0f) {
            s.tint.r += s.tintStep * dr / length;
            s.tint.g += s.tintStep * dg / length;
            s.tint.b += s.tintStep * db / length;
        }
    }

    bool endedAtTarget;
    if (sameRgb(s.tint, s.tintTarget)) {
        if (s.tintPingPong && !s.tintReturning) {
            s.tintReturning = true;
            s.tint = Color(s.tintTarget.r, s.tintTarget.g, s.tintTarget.b);
            return;
        }
        endedAtTarget = true;
    } else if (sameRgb(s.tint, s.tintStart)) {
        if (!s.tintReturning) {
            s.tintReturning = true;
            s.tint = Color(s.tintStart.r, s.tintStart.g, s.tintStart.b);
            return;
        }
        endedAtTarget = false;
    } else {
        return;
    }

    if (s.tintRepeats == 0) {
        s.tintActive = false;
        s.tintPingPong = false;
        s.tintReturning = false;
        // With tintResetAtEnd the colour returns to where the fade began; otherwise the final
        // colour becomes the start for the next colorTo.
        if (s.tintResetAtEnd)
            s.tint = s.tintStart;
        else
            s.tintStart = s.tint;
        call(s.tintCallbacks->onEnd, key);
        return;
    }
    if (s.tintRepeats > 0)
        s.tintRepeats -= 1;
    call(s.tintCallbacks->onPass, key);
    if (endedAtTarget) {
        if (s.tintPingPong) {
            s.tintReturning = !s.tintReturning;
            s.tint = Color(s.tintTarget.r, s.tintTarget.g, s.tintTarget.b);
        } else {
            s.tint = s.tintStart;
        }
    } else {
        s.tintReturning = !s.tintReturning;
        s.tint = s.tintStart;
    }
}

void ExtBitmapManager::update()
{
    for (auto& entry : sprites) {
        ExtBitmap& sprite = *entry.second;
        if (sprite.animated && sprite.playing)
            stepFrames(sprite, entry.first);
        if (sprite.alphaActive)
            stepAlpha(sprite, entry.first);
        if (sprite.tintActive)
            stepTint(sprite, entry.first);
    }
}

} // namespace QM
