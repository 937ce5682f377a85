#pragma once

class b2Body;
class b2Fixture;

namespace QM {

class RenderContext;

// A disc body. Destroying the record destroys its fixture and body.
struct Circle {
    Circle() = default;
    ~Circle();
    Circle(const Circle&) = delete;
    Circle& operator=(const Circle&) = delete;

    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    float radius = 0.0f; // m
    RenderContext* renderContext = nullptr;
};

} // namespace QM
