#pragma once

#include "QMALengine/Vec2.h"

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

    // The body as its users see it, in world px and px/s. Lengths and speeds given in px go into
    // metres as positions do (double precision, then one rounding to float), at 100 px per metre.
    Vec2 centre() const;   // world px
    Vec2 velocity() const; // px/s
    // One axis at a time, the other left as the simulation has it: a speed read in px/s and written
    // back is not always the same float in m/s, so an axis that is not changed is never written.
    void setVelocityX(float pxPerSecond);
    void setVelocityY(float pxPerSecond);
    // Each axis times its factor (no unit), in the simulation's own numbers.
    void scaleVelocity(Vec2 factors);
    // At the centre, waking the body. In N (kg m/s^2) and N s: the mass comes from shapes of
    // 1 kg per square metre, so these keep the simulation's units.
    void applyForce(Vec2 newtons);
    void applyImpulse(Vec2 newtonSeconds);
    // 1 is the world's gravity, 0 none.
    void setGravityScale(float scale);
    // The body kind (PhysicsWorld's kind numbers) that contact tests see.
    void setKind(int kind);
    // Whether a touching contact with anything but a shot (a bullet body) has a point that lies
    // above the body's bottom less marginPx and less than reachPx to either side of the centre
    // line, so a wall against the side never counts as ground.
    bool standsOnSomething(float marginPx, float reachPx) const;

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
