/*
 * Builds the text of the left-out notice, and counts which boxes and discs the physics world would
 * refuse without building any of them. bodyReasons and groundReasons turn refusal counts into
 * "<count>: <reason>" parts. make groups those parts by reason and puts a heading over them.
 * checkBodies sends the boxes, then the discs, through the physics world's own refusal checks and
 * keeps a running tally of accepted bodies and moving width, so a body refused earlier never
 * counts against a later one.
 */
#include "level/LeftOutNotice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "QMALengine/PhysicsLimits.h"
#include "level/LevelItems.h"
#include "level/LevelLimits.h"

namespace LeftOutNotice {

namespace {

// Puts the separator only between parts, never before the first: {"1 box", "2 discs"} with ", "
// gives "1 box, 2 discs", and an empty vector gives "".
std::string joined(const std::vector<std::string>& parts, const char* between)
{
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : between) + part;
    return out;
}

// A count of zero or less adds nothing, so a reason with no refused object never shows; 3 with
// "box" and "boxes" gives "3 boxes: <reason>".
void addPart(std::vector<std::string>& parts, int count, const std::string& one, const std::string& many,
             const std::string& reason)
{
    if (count > 0)
        parts.push_back(LevelLimits::counted(count, one, many) + ": " + reason);
}

} // namespace

// With no reason parts, the heading is set only when the list is non-empty, so nothing left out
// gives an empty Notice, and line() then gives "".
Notice make(const std::vector<std::string>& countParts, const std::vector<std::string>& reasonParts)
{
    Notice notice;
    if (reasonParts.empty()) {
        notice.list = joined(countParts, ", ");
        if (!notice.list.empty())
            notice.heading = "Left out, past the level limits:";
        return notice;
    }
    notice.heading = "Left out:";
    std::vector<std::string> groups;
    if (!countParts.empty())
        groups.push_back(joined(countParts, ", ") + " past the level limits");
    // Kinds left out for the same reason share it, in the order the reasons came:
    // "1 box, 1 disc: density or friction out of range".
    std::vector<std::pair<std::string, std::vector<std::string>>> byReason;
    for (const std::string& part : reasonParts) {
        // Splits at the first ": ", so "2 discs: beyond the world range" gives "2 discs" and
        // "beyond the world range"; a part without the marker keeps its whole text as the count
        // and gets an empty reason.
        const std::size_t colon = part.find(": ");
        const std::string counted = part.substr(0, colon);
        const std::string reason = colon == std::string::npos ? std::string() : part.substr(colon + 2);
        // A linear search over a vector keeps the reasons in the order they were first seen, which
        // a sorted map would not.
        auto same = std::find_if(byReason.begin(), byReason.end(), [&](const auto& r) { return r.first == reason; });
        if (same == byReason.end())
            byReason.push_back({reason, {counted}});
        else
            same->second.push_back(counted);
    }
    for (const auto& [reason, counted] : byReason)
        groups.push_back(joined(counted, ", ") + (reason.empty() ? "" : ": " + reason));
    notice.list = joined(groups, "; ");
    return notice;
}

std::vector<std::string> bodyReasons(const QM::PhysicsWorld::BodiesLeftOut& counts, const std::string& one,
                                     const std::string& many)
{
    // The bound as the tabs' notice names it.
    const std::string width = LevelLimits::whole(QM::PhysicsLimits::maxMovingWidth);
    std::vector<std::string> parts;
    // Only moving bodies count toward the width, so this part's nouns say so: a count of 2 gives
    // "2 moving boxes: wider than <width> px in all".
    addPart(parts, counts.pastWidth, "moving " + one, "moving " + many, "wider than " + width + " px in all");
    addPart(parts, counts.beyondRange, one, many, "beyond the world range");
    addPart(parts, counts.noArea, one, many, "without area or place");
    addPart(parts, counts.material, one, many, "density or friction out of range");
    return parts;
}

std::vector<std::string> groundReasons(const QM::PhysicsWorld::GroundLeftOut& counts)
{
    std::vector<std::string> parts;
    addPart(parts, counts.unbuildable, "ground point", "ground points",
            "too close together or beyond the world range");
    return parts;
}

BodyCheck checkBodies(const LevelContents& contents)
{
    using Refusal = QM::PhysicsWorld::Refusal;
    BodyCheck check;
    int built = 0;
    double movingWidth = 0.0; // px, summed as PhysicsWorld::movingWidth sums it
    // The level's limits after what Box2D cannot take, as the physics world applies them.
    const auto limits = [&](float width) {
        const Refusal why = QM::PhysicsWorld::limitRefusal(built, static_cast<float>(movingWidth), width);
        if (why == Refusal::None) {
            ++built;
            movingWidth += width;
        }
        return why;
    };
    // Boxes are checked before discs, as play builds them, so once the count or width bound is
    // reached it is the later discs that are refused.
    for (const BoxItem& box : contents.boxes) {
        const PropItem& p = box.prop;
        // The rect's (x, y) is its top-left corner, but the checks take a centre and half extents:
        // rect (10, 20, 40, 30) gives half (20, 15) and centre (30, 35).
        const QM::Vec2 half(p.rect.w * 0.5f, p.rect.h * 0.5f);
        const QM::Vec2 centre(p.rect.x + half.x, p.rect.y + half.y);
        Refusal why =
            QM::PhysicsWorld::boxRefusal(centre, half, p.angle, p.isDynamic, p.density, p.friction);
        if (why == Refusal::None)
            why = limits(p.isDynamic ? QM::PhysicsLimits::boxWidth(half) : 0.0f);
        check.boxes.add(why);
    }
    for (const CircleItem& circle : contents.circles) {
        const PropItem& p = circle.prop;
        // The radius comes from the width alone, while the centre's y uses the height: w 20 and h
        // 30 at (0, 0) give radius 10 and centre (10, 15).
        const float radius = p.rect.w * 0.5f;
        const QM::Vec2 centre(p.rect.x + radius, p.rect.y + p.rect.h * 0.5f);
        Refusal why =
            QM::PhysicsWorld::discRefusal(centre, radius, p.angle, p.isDynamic, p.density, p.friction);
        if (why == Refusal::None)
            why = limits(p.isDynamic ? QM::PhysicsLimits::discWidth(radius) : 0.0f);
        check.discs.add(why);
    }
    return check;
}

} // namespace LeftOutNotice
