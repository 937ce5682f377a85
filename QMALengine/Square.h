#pragma once

class b2Body;
class b2Fixture;

namespace QM {

class RenderContext;

// A box body. Destroying the record destroys its fixture and body.
struct Square {
    Square() = default;
    ~Square();
    Square(const Square&) = delete;
    Square& operator=(const Square&) = delete;

    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    // Metres.
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    RenderContext* renderContext = nullptr;
};

} // namespace QM
