/*
 * Small helpers: local time and date stamps, the program name without its extension, loose checks
 * of number text, conversion of a delay to update ticks, and a signed angle between two
 * directions. Only the time helpers read the clock, through Platform; the rest work on their
 * arguments alone.
 */
#include "QMALengine/Utilities.h"

#include <climits>
#include <cmath>
#include <ctime>

#include <allegro5/allegro.h>

#include "QMALengine/Platform.h"

namespace QM {

namespace {

std::string formatNow(const char* format)
{
    std::tm local = Platform::localTimeNow();
    char buffer[80];
    // strftime returns 0 when the result does not fit 80 bytes, so an over-long result gives an
    // empty string rather than a cut one.
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, n);
}

bool checkNumberText(const std::string& text, bool allowDot)
{
    if (text.empty())
        return false;
    bool digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '-' || c == ' ' || (allowDot && c == '.'))
            continue;
        else
            return false;
    }
    // Blanks, '-' and '.' are skipped, so "- 1.2" passes, while "-" or "." alone fails for want of
    // a digit.
    return digit;
}

Vec2 normalised(Vec2 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A zero vector stays zero, so in signedAngle its dot product is 0 and the angle comes out as
    // pi/2 instead of NaN.
    if (length == 0.0f)
        return Vec2(0.0f, 0.0f);
    const float r = 1.0f / length;
    return Vec2(v.x * r, v.y * r);
}

} // namespace

std::string timeString() { return formatNow("%I-%M-%S"); }

std::string dateString() { return formatNow("%d-%m-%Y"); }

std::string stripExtension(const std::string& name)
{
    const std::size_t dot = name.find_last_of('.');
    // A dot at index 0 is not taken as an extension: ".cfg" stays whole, while "game.exe" gives
    // "game".
    if (dot == std::string::npos || dot == 0)
        return name;
    return name.substr(0, dot);
}

std::string appName()
{
    const char* name = al_get_app_name();
    return stripExtension(name ? name : "");
}

bool isNumber(std::string text) { return checkNumberText(text, true); }

bool isInteger(std::string text) { return checkNumberText(text, false); }

int secondsToTicks(float seconds, float rate)
{
    // The product is taken in float, as the game has always counted: 0.1 s is 6 updates.
    const float ticks = seconds * rate;
    // The negated test also catches NaN, since NaN compares false with everything.
    if (!(ticks > 0.0f))
        return 0;
    if (ticks >= 2147483648.0f) // 2^31: the first float past INT_MAX
        return INT_MAX;
    return static_cast<int>(ticks);
}

float signedAngle(Vec2 a, Vec2 b, Vec2 dir)
{
    const Vec2 n = normalised(dir);
    const Vec2 d = normalised(Vec2(b.x - a.x, b.y - a.y));
    float angle = std::acos(n.x * d.x + n.y * d.y);
    // Rounding can push the dot product just past ±1, where acos gives NaN; that NaN becomes 0.
    if (std::isnan(angle))
        angle = 0.0f;
    // The sign comes from the 2D cross product. With n = (0, -1) and d = (1, 0), d.x*n.y - d.y*n.x
    // = -1, so a target to the right comes out negative.
    if (d.x * n.y - d.y * n.x < 0.0f)
        angle = -angle;
    return angle;
}

} // namespace QM
