#pragma once

#include <string>

#include "QMALengine/Vec2.h"

namespace QM {

// What Box2D 2.4 can take, in the units the physics world's callers speak (world px, 100 px = 1 m).
// Box2D counts in 32-bit floats and is tuned for moving bodies of 0.1 to 10 m that settle their
// contacts within a linear slop of 5 mm. Each check answers with the reason a value is refused,
// or an empty text when Box2D can build it.
class PhysicsLimits {
public:
    // Every part of a body and every ground point lies within +-worldRange px of the origin on
    // both axes. 1,000,000 px is 10 km: the whole culling area of the game (+-9.6 km by +-5.4 km).
    // There a float's step is about 1 mm (0.1 px), a fifth of the slop, so contacts still settle;
    // further out positions round by more than the slop, and far enough out (1e22 px) the squared
    // lengths Box2D takes overflow a float, which ends in its assertions.
    static constexpr float worldRange = 1000000.0f;
    // kg/m^2 (Box2D's density is per area). 0 is allowed: Box2D then gives the body 1 kg. The
    // maximum is a million times the player's density of 1: beyond it the solver cannot push the
    // body at all, and with a body of the whole world range its mass and rotational inertia stay
    // far below a float's limit (about 1e23 against 3.4e38).
    static constexpr float maxDensity = 1000000.0f;
    // Box2D mixes two frictions as the root of their product: a negative one makes it NaN. 1 grips
    // like rubber on concrete; above 100 nothing changes but the size of the friction impulses.
    static constexpr float maxFriction = 100.0f;
    // px: Box2D's linear slop. A segment shorter than that has no direction Box2D can tell.
    static constexpr float minSegmentLength = 0.5f;
    // Per level, counted by the physics world: a level file shared by anyone must not freeze the
    // game. Each is the largest count whose worst case keeps to 8 ms per tick (median over the
    // first 300 ticks, 5 s) and to 0.5 s from the start of the level to its first tick done
    // (bench: BM_WorstCaseBodies, BM_WorstCaseGround, with the limit raised for the counts past
    // it). Thread CPU time on one core of an 8-core machine under a load average of 30 to 145
    // from other builds; the clock reads 5 to 50 % more. Counts in steps of 16 (bodies) or 16
    // and 32 (points); where runs were repeated, their range and [median].
    // Boxes and discs: every one of them and the player in one spot on a walled floor, so that at
    // first all overlap (N^2 / 2 pairs: the worst tick after the first takes 0.1 to 0.4 s at 256),
    // then the boxes rest in one pile and the discs roll:
    //   bodies   start s                tick ms median
    //     128    0.02 - 0.06            0.4 - 0.5
    //     256    0.15 - 0.52 [0.33]     1.4 - 2.2     7 runs
    //     272    0.17 - 0.62 [0.35]     1.4 - 2.1     3 runs: under budget, but then the ground
    //                                                  case below is over it at 64 points
    //     288    0.40 - 0.76 [0.58]     2.4 - 2.9     3 runs
    //     320    0.83 - 1.14            3.9 - 4.2
    //     384    1.67                   9.0
    static constexpr int maxBodies = 256;
    // Ground points in a level. Ground costs where it piles up under bodies, not along a level
    // (spread out, each body touches one or two segments whatever the total): the pile is bound
    // by GroundGrid (64 segments crossing any 512 x 512 px cell), the total only by what building
    // and drawing it costs. Figures (bench: BM_WorstCaseGround, BM_GroundPointsAlongALevel; one
    // pinned core, load average 8 to 16 from other builds, 3 runs, median tick of 300, CPU time):
    //   every body and the player on as much ground as the grid takes under them,
    //     along the floor (67 points): start 0.17 - 0.20 s, tick 5.4 - 5.6 ms;
    //     cell by cell (258 points):   start 0.28 - 0.56 s, tick 6.3 - 6.4 ms;
    //   (the limit of 64 points this replaced: 0.30 - 0.47 s, 5.5 - 7.1 ms);
    //   16,384 points 10 px apart built and stepped once: 75 ms CPU.
    // The same two cases on a slower machine (load average 7 - 8): along 9.1 - 9.7 ms, start
    // 0.30 - 0.37 s; cell by cell 9.6 - 10.3 ms, start 0.41 - 0.45 s.
    // A level twenty times the largest shipped one has 3,000 points; the shipped ones at most 36.
    static constexpr int maxGroundPoints = 16384;
    // px: the widths of all moving boxes and discs together (each its bounding circle's diameter).
    // A moving body touches every ground segment under it: a tick costs about 1.5 us of CPU for
    // each segment under an awake moving body, so what costs is width over dense ground. 65,536 px
    // takes what a person builds along a level (30 platforms of 1,500 x 60 px, 100 crates of
    // 100 px and 30 drums of 120 px: some 62,800 px; the long level's 100 boxes and discs of 60 px:
    // 7,200 px). Figures (bench: BM_WorstCaseWideBodies, N bodies side by side over ground piled at
    // GroundGrid::maxPerCell in every cell along their whole width; thread CPU time, one pinned
    // core, load average 7 - 8, 3 runs, median tick of 300; in brackets the 32,768 px this
    // replaced):
    //   at rest (friction 0.5, level ground): 8 bodies 1.8 - 1.9 ms (1.6 - 1.7), 256 bodies
    //     6.9 - 7.0 ms (3.7 - 3.8), start 0.16 s (0.16 s);
    //   sliding the whole time (frictionless, down 1 in 10, so none falls asleep): 8 bodies
    //     11.4 - 12.0 ms (7.6 - 8.0), 64 bodies 17.6 - 18.6 (12.9 - 13.1), 256 bodies 26.3 - 27.9
    //     (24.1 - 25.0). Over the budget before as now: that cost is the pile's density times the
    //     width, and no bound of summed width that lets the level above be built keeps it in 8 ms.
    static constexpr float maxMovingWidth = 65536.0f;

    // px: what one moving body counts toward maxMovingWidth, its bounding circle's diameter: a box
    // of this half size (px), a disc of this radius (px).
    static float boxWidth(Vec2 halfSize);
    static float discWidth(float radius) { return 2.0f * radius; }

    static bool isInRange(Vec2 point);
    // Whether a body around centre (px), turned by angle (rad), of area m^2 has a place and an
    // area Box2D can build; the first of shapeProblem's checks.
    static bool hasPlace(Vec2 centre, float angle, float areaM2);
    // A body of this bounding radius (px) around centre, turned by angle (rad), of area m^2.
    static std::string shapeProblem(Vec2 centre, float boundingRadius, float angle, float areaM2);
    // A dynamic body's density (kg/m^2) and friction.
    static std::string materialProblem(float density, float friction);
    // A ground-line segment from p to q.
    static std::string segmentProblem(Vec2 p, Vec2 q);

    // The number as the ERROR lines show it: "%g", with a '.' whatever the locale.
    static std::string shown(float value);
};

} // namespace QM
