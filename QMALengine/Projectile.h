#pragma once

#include <cstdint>

class b2Body;
class b2Fixture;

namespace QM {

class RenderContext;

// A shot in flight. The world owns it and removes it in the step after `done` is set or
// once `lifetime` has run out. Destroying the record destroys its fixture and body.
struct Projectile {
    Projectile() = default;
    ~Projectile();
    Projectile(const Projectile&) = delete;
    Projectile& operator=(const Projectile&) = delete;

    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    float radius = 0.05f; // m, 5 px
    RenderContext* renderContext = nullptr;
    std::int32_t lifetime = 300; // steps left
    bool done = false;           // set by the shot's owner when it has hit something
    bool destroyOnContact = false;
};

} // namespace QM
