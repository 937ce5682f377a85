#pragma once

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/RenderContext.h"

namespace testing_support {

// A world as the game makes it: gravity (0, 10) m/s^2, down on screen. No camera: nothing culls draws.
struct PhysicsRig : ::testing::Test {
    QM::RenderContext renderContext{nullptr, nullptr};
    QM::PhysicsWorld physics{QM::Vec2(0.0f, 10.0f), &renderContext};

    void setGameWorldArea() { *physics.worldArea = QM::Rect(-960000.0f, -540000.0f, 1920000.0f, 1080000.0f); }
};

inline int fixtureCount(const b2Body* body)
{
    int n = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        ++n;
    return n;
}

} // namespace testing_support
