#pragma once

// The touch delay of boxes and circles: the time between the first touch by the player or a shot
// and the crumbling, in s as the level file gives it (a run counts it in ticks: QM::secondsToTicks).
namespace TouchDelay {

// A delay counts when it is 0 s or more; a negative one (the editor writes -1) or one that is not
// a number means the object never crumbles.
inline bool isOn(float seconds) { return seconds >= 0.0f; }

} // namespace TouchDelay
