#pragma once

#include <string>
#include <vector>

#include "QMALengine/PhysicsWorld.h"

struct LevelContents;

// What a level held that play cannot build, as the editor and play name it: the objects past the
// level's count bounds ("44 boxes"), and the ones left out for another reason, each named with it
// ("3 moving boxes: wider than 64000 px in all").
namespace LeftOutNotice {

// A heading and the list after it. Only count bounds: "Left out, past the level limits:" and
// "44 boxes, 6 ground points"; with other reasons: "Left out:" and the count bounds' part ending
// in "past the level limits", then each reason with the kinds it left out ("1 box, 1 disc:
// density or friction out of range"), divided by "; ". A reason part is "<count>: <reason>".
struct Notice {
    std::string heading;
    std::string list;
    bool empty() const { return list.empty(); }
    // Both on one line: play's and test play's notice; empty when nothing was left out.
    std::string line() const { return list.empty() ? std::string() : heading + " " + list; }
};
Notice make(const std::vector<std::string>& countParts, const std::vector<std::string>& reasonParts);

// The parts of boxes or discs (one, many: "box", "boxes") refused for a reason other than the
// count bound, in a fixed order: moving width, world range, no area, density or friction.
std::vector<std::string> bodyReasons(const QM::PhysicsWorld::BodiesLeftOut& counts, const std::string& one,
                                     const std::string& many);
// The ground points Box2D could not take; empty when none.
std::vector<std::string> groundReasons(const QM::PhysicsWorld::GroundLeftOut& counts);

// What building the contents' boxes, then their discs, would refuse, found without building: each
// checked as the physics world checks it (PhysicsWorld::boxRefusal, discRefusal), then against the
// level's count of bodies and the moving bodies' width together, in the order play builds them.
struct BodyCheck {
    QM::PhysicsWorld::BodiesLeftOut boxes;
    QM::PhysicsWorld::BodiesLeftOut discs;
};
BodyCheck checkBodies(const LevelContents& contents);

} // namespace LeftOutNotice
