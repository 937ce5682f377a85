#pragma once

class b2Body;
class b2Fixture;

namespace QM {

class GroundGrid;

// One straight piece of a ground line: its own static body with one edge fixture.
// Destroying the segment destroys its fixture and body in the Box2D world.
struct Segment {
    Segment() = default;
    ~Segment();
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;

    // Start and end in world px.
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    // The grid that counts this segment, which it leaves when destroyed; may be nullptr.
    GroundGrid* grid = nullptr;
};

} // namespace QM
