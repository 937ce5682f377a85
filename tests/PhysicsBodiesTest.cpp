/*
 * Tests of PhysicsWorld through the PhysicsRig fixture: the conversion between px and metres, the
 * bodies and fixtures that each create call builds with their default settings, the kind tags that
 * isTouchedByKind reads from either side of a Box2D contact, and the refusal, with one logged
 * line, of bodies without area or a finite place. The fixture tests build their bodies in the
 * rig's world and call step(60.0f) when motion matters, each call counting as 1/60 s, as the
 * one-second fall test relies on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <box2d/box2d.h>

#include "CapturedLog.h"
#include "PhysicsRig.h"
#include "QMALengine/PhysicsWorld.h"
#include "TestSupport.h"

using QM::PhysicsWorld;
using QM::Vec2;

namespace {

using testing_support::capturedLog;
using testing_support::fixtureCount;

// Bodies in metres from px, their shapes and fixture settings, their kinds, and what is refused.
using PhysicsFixture = testing_support::PhysicsRig;

} // namespace

// ---- Units: 100 px per metre, y down ----

TEST(PhysicsUnitsTest, ConversionTable)
{
    // Each row is one length in px and the metres it must become; the same value is checked as a
    // size, as a position and converted back.
    struct Case {
        float px;
        float metres;
    };
    const Case cases[] = {{0.0f, 0.0f}, {100.0f, 1.0f}, {150.0f, 1.5f}, {-250.0f, -2.5f}, {1920.0f, 19.2f}, {5.0f, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.px);
        EXPECT_FLOAT_EQ(PhysicsWorld::sizeToMetres(c.px), c.metres);
        // A position is converted axis by axis with no flip: a y of -px becomes -metres, since
        // both spaces grow downward.
        EXPECT_FLOAT_EQ(PhysicsWorld::positionToMetres(Vec2(c.px, -c.px)).x, c.metres);
        EXPECT_FLOAT_EQ(PhysicsWorld::positionToMetres(Vec2(c.px, -c.px)).y, -c.metres);
        // toPixels is the inverse: 19.2 m comes back as 1920 px, 0.05 m as 5 px.
        EXPECT_FLOAT_EQ(PhysicsWorld::toPixels(c.metres), c.px);
    }
    // Positions go through double precision: 0.01 as a double, then one rounding to float.
    EXPECT_EQ(PhysicsWorld::positionToMetres(Vec2(12345.67f, 0.0f)).x,
              static_cast<float>(static_cast<double>(12345.67f) * 0.01));
}

TEST_F(PhysicsFixture, BodiesAreMadeInMetresAndFallDownTheScreen)
{
    // Arguments are centre in px, half extents in px, angle in radians, fixed rotation, key,
    // density and friction: the centre (150, -250) px becomes (1.5, -2.5) m and a half width of 50
    // px becomes 0.5 m.
    QM::Square* box = physics.createDynamicSquare(Vec2(150.0f, -250.0f), Vec2(50.0f, 25.0f), 0.5f, false, "b_0", 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(box->body->GetPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(box->body->GetPosition().y, -2.5f);
    EXPECT_FLOAT_EQ(box->body->GetAngle(), 0.5f);
    EXPECT_FLOAT_EQ(box->halfWidth, 0.5f);
    EXPECT_FLOAT_EQ(box->halfHeight, 0.25f);
    // A static circle takes centre, radius in px, angle and key; its 25 px radius must be 0.25 m
    // on the record and on the Box2D shape alike.
    QM::Circle* disc = physics.createStaticCircle(Vec2(-300.0f, 40.0f), 25.0f, 0.0f, "c_0");
    EXPECT_FLOAT_EQ(disc->radius, 0.25f);
    EXPECT_FLOAT_EQ(disc->fixture->GetShape()->m_radius, 0.25f);

    // Box2D updates velocity before position, so 60 steps of 1/60 s under 10 m/s² fall 10 x
    // (1/60)² x (60 x 61 / 2), about 5.08 m, inside the 4.5 to 5.5 band.
    for (int i = 0; i < 60; ++i)
        physics.step(60.0f);
    // One second at 10 m/s^2: roughly 5 m further down (larger y), never up.
    const float fallen = box->body->GetPosition().y - (-2.5f);
    EXPECT_GT(fallen, 4.5f);
    EXPECT_LT(fallen, 5.5f);
    // The body falls with no sideways force, so its x must not drift.
    EXPECT_FLOAT_EQ(box->body->GetPosition().x, 1.5f);
}

// ---- Shapes and fixture settings ----

TEST_F(PhysicsFixture, CapsuleOfThePlayerSize)
{
    // The size is taken as half extents: 50 x 150 px gives half sizes 0.5 x 1.5 m, built as one
    // box and two end circles on one body that cannot turn.
    QM::Capsule* capsule = physics.createCapsule(Vec2(0.0f, 0.0f), Vec2(50.0f, 150.0f), "player");
    EXPECT_FLOAT_EQ(capsule->halfWidth, 0.5f);
    EXPECT_FLOAT_EQ(capsule->halfHeight, 1.5f);
    EXPECT_EQ(fixtureCount(capsule->body), 3);
    EXPECT_TRUE(capsule->body->IsFixedRotation());

    // Box: x -50..50, y -75..75 px.
    b2AABB box;
    // Box2D grows a polygon's bounding box by b2_polygonRadius, so the expected bounds are ±50 and
    // ±75 px widened by that skin.
    capsule->boxFixture->GetShape()->ComputeAABB(&box, capsule->body->GetTransform(), 0);
    const float skin = b2_polygonRadius;
    EXPECT_NEAR(box.lowerBound.x * 100.0f, -50.0f - skin * 100.0f, 1e-3f);
    EXPECT_NEAR(box.upperBound.x * 100.0f, 50.0f + skin * 100.0f, 1e-3f);
    EXPECT_NEAR(box.lowerBound.y * 100.0f, -75.0f - skin * 100.0f, 1e-3f);
    EXPECT_NEAR(box.upperBound.y * 100.0f, 75.0f + skin * 100.0f, 1e-3f);

    struct End {
        b2Fixture* fixture;
        float centreY;
    };
    // With y down the upper circle sits 100 px above the centre; each circle of radius 50 px
    // reaches from 50 to 150 px out, overlapping the box's ±75 px.
    for (const End& end : {End{capsule->upperFixture, -100.0f}, End{capsule->lowerFixture, 100.0f}}) {
        SCOPED_TRACE(end.centreY);
        ASSERT_EQ(end.fixture->GetType(), b2Shape::e_circle);
        const auto* circle = static_cast<const b2CircleShape*>(end.fixture->GetShape());
        EXPECT_NEAR(circle->m_radius * 100.0f, 50.0f, 1e-4f);
        EXPECT_NEAR(circle->m_p.x * 100.0f, 0.0f, 1e-4f);
        EXPECT_NEAR(circle->m_p.y * 100.0f, end.centreY, 1e-4f);
    }
    // The outline reaches 150 px above and below the centre.
    EXPECT_TRUE(capsule->upperFixture->TestPoint(b2Vec2(0.0f, -1.49f)));
    // The tip lies at 1.00 + 0.50 = 1.50 m, so 1.49 m is inside and 1.51 m outside.
    EXPECT_FALSE(capsule->upperFixture->TestPoint(b2Vec2(0.0f, -1.51f)));
    EXPECT_TRUE(capsule->lowerFixture->TestPoint(b2Vec2(0.0f, 1.49f)));
    EXPECT_FALSE(capsule->lowerFixture->TestPoint(b2Vec2(0.0f, 1.51f)));
}

TEST_F(PhysicsFixture, FixtureTable)
{
    struct Row {
        const char* name;
        b2Body* body;
        b2BodyType type;
        bool fixedRotation;
        float density, friction, restitution;
    };
    // A dynamic square given fixed rotation, density 2.5 and friction 0.7; the rows below expect
    // exactly these on its body and fixture.
    QM::Square* sd = physics.createDynamicSquare(Vec2(0, 0), Vec2(10, 10), 0.0f, true, "sd", 2.5f, 0.7f);
    QM::Square* ss = physics.createStaticSquare(Vec2(0, 0), Vec2(10, 10), 0.3f, "ss");
    QM::Circle* cd = physics.createDynamicCircle(Vec2(0, 0), 10, 0.0f, false, "cd", 3.0f, 0.1f);
    QM::Circle* cs = physics.createStaticCircle(Vec2(0, 0), 10, 0.0f, "cs");
    QM::Capsule* cap = physics.createCapsule(Vec2(0, 0), Vec2(50, 150), "player");
    // A surface from (0, 0) to (100, 0) px keyed "0"; the test reads the body of its first
    // segment.
    physics.createSurface(Vec2(0, 0), Vec2(100, 0), "0");
    b2Body* segment = physics.getSurface("0")->segments[0]->body;
    // A shot carries its own settings: density 30, no friction, restitution 0.99.
    b2Body* shot = physics.shootProjectile(Vec2(0, 0), Vec2(1, 0));

    const Row rows[] = {
        {"dynamic square", sd->body, b2_dynamicBody, true, 2.5f, 0.7f, 0.0f},
        {"static square", ss->body, b2_staticBody, false, 0.0f, 0.2f, 0.0f},
        {"dynamic circle", cd->body, b2_dynamicBody, false, 3.0f, 0.1f, 0.0f},
        {"static circle", cs->body, b2_staticBody, false, 0.0f, 0.2f, 0.0f},
        {"capsule", cap->body, b2_dynamicBody, true, 1.0f, 0.2f, 0.0f},
        {"segment", segment, b2_staticBody, false, 0.0f, 0.2f, 0.0f},
        {"shot", shot, b2_dynamicBody, true, 30.0f, 0.0f, 0.99f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.body->GetType(), row.type);
        EXPECT_EQ(row.body->IsFixedRotation(), row.fixedRotation);
        EXPECT_EQ(row.body->IsAwake(), row.type == b2_dynamicBody); // Box2D keeps static bodies asleep
        EXPECT_TRUE(row.body->IsSleepingAllowed());
        // Every body starts with tag 0; only setBodyTag gives it a kind.
        EXPECT_EQ(PhysicsWorld::bodyTag(row.body), 0);
        for (const b2Fixture* f = row.body->GetFixtureList(); f; f = f->GetNext()) {
            EXPECT_FLOAT_EQ(f->GetDensity(), row.density);
            EXPECT_FLOAT_EQ(f->GetFriction(), row.friction);
            EXPECT_FLOAT_EQ(f->GetRestitution(), row.restitution);
            EXPECT_FALSE(f->IsSensor());
            // Box2D's default filter: category 1, colliding with every category.
            EXPECT_EQ(f->GetFilterData().categoryBits, 0x0001);
            EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
            // Shots share group -1, and Box2D never lets fixtures of the same negative group
            // collide, so two shots pass through each other.
            EXPECT_EQ(f->GetFilterData().groupIndex, row.body == shot ? -1 : 0);
        }
    }
    EXPECT_FLOAT_EQ(ss->body->GetAngle(), 0.3f);
    // A bullet gets continuous collision against fast tunnelling, and gravity scale 0 keeps the
    // shot on a straight line.
    EXPECT_TRUE(shot->IsBullet());
    EXPECT_FLOAT_EQ(shot->GetGravityScale(), 0.0f);
    EXPECT_FLOAT_EQ(cap->body->GetGravityScale(), 1.0f);
    // A segment is a static body at the origin with a two-sided edge in metres.
    ASSERT_EQ(segment->GetFixtureList()->GetType(), b2Shape::e_edge);
    const auto* edge = static_cast<const b2EdgeShape*>(segment->GetFixtureList()->GetShape());
    EXPECT_FALSE(edge->m_oneSided);
    // The body stays at the origin and the edge holds the points themselves: 100 px becomes
    // vertex2.x = 1 m.
    EXPECT_FLOAT_EQ(edge->m_vertex2.x, 1.0f);
    EXPECT_FLOAT_EQ(segment->GetPosition().x, 0.0f);
}

// ---- Body kinds and contacts ----

TEST_F(PhysicsFixture, BodyKindsAndContactsSeenFromEitherFixture)
{
    // A box resting on a ground line; a shot dropped on a disc; the kinds decide what counts.
    physics.createSurface(Vec2(-1000, 0), Vec2(1000, 0), "0");
    // Centre y -20 with half size 20 puts the box's bottom on y 0, the ground line.
    QM::Square* box = physics.createDynamicSquare(Vec2(0, -20), Vec2(20, 20), 0.0f, false, "b_0", 1.0f, 0.5f);
    QM::Capsule* player = physics.createCapsule(Vec2(300, -150), Vec2(50, 150), "player");
    PhysicsWorld::setBodyTag(player->body, PhysicsWorld::kindPlayer);
    EXPECT_EQ(PhysicsWorld::bodyTag(player->body), 1);
    for (int i = 0; i < 30; ++i)
        physics.step(60.0f);
    // The box touches only the ground (kind 0).
    EXPECT_FALSE(PhysicsWorld::isTouchedByKind(box->body, {1, 2, 3}));
    EXPECT_TRUE(PhysicsWorld::isTouchedByKind(box->body, {0}));

    // A circle hit by the box part of the capsule: Box2D makes the capsule's polygon fixture A
    // and the disc fixture B, so a test of fixture B alone would never see the player.
    QM::Circle* disc = physics.createDynamicCircle(Vec2(380, -40), 40, 0.0f, false, "c_0", 1.0f, 0.5f);
    player->body->SetLinearVelocity(b2Vec2(2.0f, 0.0f));
    bool seen = false, playerWasFixtureA = false;
    // The loop ends at the first step the disc reports a toucher of kind 1 to 3; playerWasFixtureA
    // records that Box2D listed the capsule as fixture A in a touching contact, the case a check
    // of fixture B alone would miss.
    for (int i = 0; i < 60 && !seen; ++i) {
        physics.step(60.0f);
        for (b2ContactEdge* e = disc->body->GetContactList(); e; e = e->next)
            if (e->contact->IsTouching() && e->contact->GetFixtureA()->GetBody() == player->body)
                playerWasFixtureA = true;
        seen = PhysicsWorld::isTouchedByKind(disc->body, {1, 2, 3});
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(playerWasFixtureA);

    // A player's shot hitting the box: the shot (circle) is fixture B.
    b2Body* shot = physics.shootProjectile(Vec2(-200, -20), Vec2(1, 0));
    PhysicsWorld::setBodyTag(shot, PhysicsWorld::kindPlayerShot);
    bool hit = false;
    for (int i = 0; i < 30 && !hit; ++i) {
        physics.step(60.0f);
        hit = PhysicsWorld::isTouchedByKind(box->body, {2});
    }
    EXPECT_TRUE(hit);
}

TEST_F(PhysicsFixture, BodiesWithoutAreaOrPlaceAreRefusedNotBuilt)
{
    // A NaN coordinate counts as no place, the same as an angle of NaN below.
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* line;
    };
    const Case cases[] = {
        {"flat dynamic box", [&] { physics.createDynamicSquare(Vec2(0, 0), Vec2(0, 10), 0, false, "a", 1, 1); },
         "ERROR: Square with key \"a\" has no area or no place; not built\n"},
        {"inside-out static box", [&] { physics.createStaticSquare(Vec2(0, 0), Vec2(-10, 10), 0, "b"); },
         "ERROR: Square with key \"b\" has no area or no place; not built\n"},
        {"box at no place", [&] { physics.createStaticSquare(Vec2(nan, 0), Vec2(10, 10), 0, "c"); },
         "ERROR: Square with key \"c\" has no area or no place; not built\n"},
        {"disc of radius 0", [&] { physics.createDynamicCircle(Vec2(0, 0), 0, 0, false, "d", 1, 1); },
         "ERROR: Circle with key \"d\" has no area or no place; not built\n"},
        {"disc turned by NaN", [&] { physics.createStaticCircle(Vec2(0, 0), 10, nan, "e"); },
         "ERROR: Circle with key \"e\" has no area or no place; not built\n"},
        {"flat capsule", [&] { physics.createCapsule(Vec2(0, 0), Vec2(0, 150), "player"); },
         "ERROR: Capsule with key \"player\" has no area or no place; not built\n"},
        {"shot from no place", [&] { EXPECT_EQ(physics.shootProjectile(Vec2(nan, 0), Vec2(1, 0)), nullptr); },
         "ERROR: Shot from no place; not fired\n"},
    };
    // capturedLog runs the call and returns what was logged: each refusal writes exactly its one
    // line.
    for (const Case& c : cases)
        EXPECT_EQ(capturedLog(c.make), c.line) << c.what;
    // No refused body reached the world, and none can be found by its key.
    EXPECT_EQ(physics.world->GetBodyCount(), 0);
    for (const char* key : {"a", "b", "c"})
        EXPECT_EQ(physics.findSquare(key), nullptr);
    EXPECT_EQ(physics.findCircle("d"), nullptr);
    EXPECT_EQ(physics.findCapsule("player"), nullptr);
    // A direction that is not finite is none: the shot stays where it was fired.
    b2Body* shot = physics.shootProjectile(Vec2(100, 100), Vec2(nan, 1));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetLinearVelocity().x, 0.0f);
    EXPECT_EQ(shot->GetLinearVelocity().y, 0.0f);
    physics.step(60.0f);
}
