#pragma once

// The touch delay of boxes and circles: the time between the first touch by the player or a shot
// and the crumbling, in s as the level file gives it and in 60 Hz ticks as a run counts it.
namespace TouchDelay {

// A delay counts when it is 0 s or more; a negative one (the editor writes -1) or one that is not
// a number means the object never crumbles.
inline bool isOn(float seconds) { return seconds >= 0.0f; }

// The whole ticks in seconds at 60 ticks per s, cut toward zero in single precision (0.5 s is
// 30, 0.999 s is 59, 0.01 s is 0). A level file may hold any number: a delay longer than an int
// can count (about 414 days), infinite included, is the largest int; negative or not a number
// is 0.
int ticks(float seconds);

} // namespace TouchDelay
