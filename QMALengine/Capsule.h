#pragma once

class b2Body;
class b2Fixture;

namespace QM {

class RenderContext;

// The upright rounded body the player stands in: a box between two end circles, fixed rotation.
// Destroying the record destroys the three fixtures and the body.
struct Capsule {
    Capsule() = default;
    ~Capsule();
    Capsule(const Capsule&) = delete;
    Capsule& operator=(const Capsule&) = delete;

    b2Body* body = nullptr;
    b2Fixture* boxFixture = nullptr;
    b2Fixture* upperFixture = nullptr;
    b2Fixture* lowerFixture = nullptr;
    // Metres: the outline reaches halfWidth to each side and halfHeight above and below the centre.
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    RenderContext* renderContext = nullptr;
};

} // namespace QM
