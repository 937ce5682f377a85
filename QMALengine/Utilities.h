#pragma once

#include <string>

#include "QMALengine/Vec2.h"

namespace QM {

// Local time as "%I-%M-%S": 12-hour clock without an AM/PM mark.
std::string timeString();
// Local date as "%d-%m-%Y".
std::string dateString();
// The program's name without its file extension (Allegro's application name).
std::string appName();
// The same rule as appName, for a given executable name: only a real extension is cut.
std::string stripExtension(const std::string& name);

// Digits, '.', '-' and blanks only, with at least one digit. Positions and counts of '.',
// '-' and blanks are not checked: the caller's conversion reads the leading number.
bool isNumber(std::string text);
// isNumber without the '.'.
bool isInteger(std::string text);

// A delay in s as a whole number of updates at rate updates per s, cut toward zero as a plain
// int conversion does: 0 for a delay that is not positive or not a number, INT_MAX for one too
// long to count (a plain conversion of those is undefined behaviour).
int secondsToTicks(float seconds, float rate = 60.0f);

// Signed angle in rad from dir to the direction a -> b. With y down and dir (0, -1), a target to
// the right is negative and one to the left positive.
float signedAngle(Vec2 a, Vec2 b, Vec2 dir);

} // namespace QM
