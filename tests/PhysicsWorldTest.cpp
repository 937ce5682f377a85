/*
 * Checks the physics world's unit conversions and how its bodies are built, tagged, touched,
 * remade, refused, cleared and culled, and how shots and sight rays behave, through its public
 * calls and the Box2D bodies they return. Sizes and positions go in as pixels and are stored as
 * metres at 100 px per metre, with y growing down the screen in both. Lookups split into get
 * calls, which raise a fatal error on a missing key, and has, find and destroy calls, which return
 * false or null or only log. Log lines are read back from stdout through capturedLog.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <cmath>
#include <string>

#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/RenderContext.h"
#include "TestSupport.h"

using QM::PhysicsWorld;
using QM::Vec2;

namespace {

// A world as the game makes it: gravity (0, 10) m/s^2, down on screen. No camera: nothing culls draws.
struct PhysicsFixture : ::testing::Test {
    QM::RenderContext renderContext{nullptr, nullptr};
    PhysicsWorld physics{Vec2(0.0f, 10.0f), &renderContext};

    // The area is in px and centred on the origin, x -960000..960000 and y -540000..540000; until
    // this runs, culling stays off.
    void setGameWorldArea() { *physics.worldArea = QM::Rect(-960000.0f, -540000.0f, 1920000.0f, 1080000.0f); }
};

// Redirects stdout for the duration of action and returns all it printed, so a test compares whole
// INFO and ERROR lines, trailing newline included.
std::string capturedLog(const std::function<void()>& action)
{
    ::testing::internal::CaptureStdout();
    action();
    return ::testing::internal::GetCapturedStdout();
}

// Walks Box2D's singly linked fixture list until GetNext returns null; a capsule gives 3.
int fixtureCount(const b2Body* body)
{
    int n = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        ++n;
    return n;
}

} // namespace

// ---- Units: 100 px per metre, y down ----

TEST(PhysicsUnitsTest, ConversionTable)
{
    struct Case {
        float px;
        float metres;
    };
    // Each px value is divided by 100; the y column is fed the negated value and comes back
    // negated, so positionToMetres flips no axis.
    const Case cases[] = {{0.0f, 0.0f}, {100.0f, 1.0f}, {150.0f, 1.5f}, {-250.0f, -2.5f}, {1920.0f, 19.2f}, {5.0f, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.px);
        EXPECT_FLOAT_EQ(PhysicsWorld::sizeToMetres(c.px), c.metres);
        EXPECT_FLOAT_EQ(PhysicsWorld::positionToMetres(Vec2(c.px, -c.px)).x, c.metres);
        EXPECT_FLOAT_EQ(PhysicsWorld::positionToMetres(Vec2(c.px, -c.px)).y, -c.metres);
        EXPECT_FLOAT_EQ(PhysicsWorld::toPixels(c.metres), c.px);
    }
    // Positions go through double precision: 0.01 as a double, then one rounding to float.
    EXPECT_EQ(PhysicsWorld::positionToMetres(Vec2(12345.67f, 0.0f)).x,
              static_cast<float>(static_cast<double>(12345.67f) * 0.01));
}

TEST_F(PhysicsFixture, BodiesAreMadeInMetresAndFallDownTheScreen)
{
    // The size argument is a half size: (50, 25) px becomes half extents 0.5 and 0.25 m, a 100 x
    // 50 px box, and the angle reaches Box2D in radians unchanged.
    QM::Square* box = physics.createDynamicSquare(Vec2(150.0f, -250.0f), Vec2(50.0f, 25.0f), 0.5f, false, "b_0", 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(box->body->GetPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(box->body->GetPosition().y, -2.5f);
    EXPECT_FLOAT_EQ(box->body->GetAngle(), 0.5f);
    EXPECT_FLOAT_EQ(box->halfWidth, 0.5f);
    EXPECT_FLOAT_EQ(box->halfHeight, 0.25f);
    QM::Circle* disc = physics.createStaticCircle(Vec2(-300.0f, 40.0f), 25.0f, 0.0f, "c_0");
    // The 25 px radius is kept as 0.25 m both on the wrapper and on the Box2D shape.
    EXPECT_FLOAT_EQ(disc->radius, 0.25f);
    EXPECT_FLOAT_EQ(disc->fixture->GetShape()->m_radius, 0.25f);

    for (int i = 0; i < 60; ++i)
        physics.step(60.0f);
    // One second at 10 m/s^2: roughly 5 m further down (larger y), never up.
    const float fallen = box->body->GetPosition().y - (-2.5f);
    // Box2D updates velocity before position, so 60 steps give 10/3600 x (1 + 2 + ... + 60) = 5.08
    // m, inside the 4.5..5.5 window.
    EXPECT_GT(fallen, 4.5f);
    EXPECT_LT(fallen, 5.5f);
    // Nothing pushes sideways, so x stays at 1.5 m.
    EXPECT_FLOAT_EQ(box->body->GetPosition().x, 1.5f);
}

// ---- Shapes and fixture settings ----

TEST_F(PhysicsFixture, CapsuleOfThePlayerSize)
{
    // Half size (50, 150) px gives half extents 0.5 and 1.5 m; the body is a box plus two circles
    // with rotation fixed so it stays upright.
    QM::Capsule* capsule = physics.createCapsule(Vec2(0.0f, 0.0f), Vec2(50.0f, 150.0f), "player");
    EXPECT_FLOAT_EQ(capsule->halfWidth, 0.5f);
    EXPECT_FLOAT_EQ(capsule->halfHeight, 1.5f);
    EXPECT_EQ(fixtureCount(capsule->body), 3);
    EXPECT_TRUE(capsule->body->IsFixedRotation());

    // Box: x -50..50, y -75..75 px.
    b2AABB box;
    capsule->boxFixture->GetShape()->ComputeAABB(&box, capsule->body->GetTransform(), 0);
    // Box2D widens a polygon's bounding box by its skin radius, so each expected bound is the box
    // edge plus b2_polygonRadius.
    const float skin = b2_polygonRadius;
    EXPECT_NEAR(box.lowerBound.x * 100.0f, -50.0f - skin * 100.0f, 1e-3f);
    EXPECT_NEAR(box.upperBound.x * 100.0f, 50.0f + skin * 100.0f, 1e-3f);
    EXPECT_NEAR(box.lowerBound.y * 100.0f, -75.0f - skin * 100.0f, 1e-3f);
    EXPECT_NEAR(box.upperBound.y * 100.0f, 75.0f + skin * 100.0f, 1e-3f);

    struct End {
        b2Fixture* fixture;
        float centreY;
    };
    // Each end circle has radius 50 px and sits 100 px above or below the centre, so the outline
    // ends 100 + 50 = 150 px out.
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
    // TestPoint takes world metres; with the body at the origin, -1.51 m lies just past the upper
    // circle.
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
    // Dynamic bodies take position, half size, angle, fixed rotation, key, density and friction;
    // static bodies take no density or friction and read 0 and 0.2, the b2FixtureDef defaults.
    QM::Square* sd = physics.createDynamicSquare(Vec2(0, 0), Vec2(10, 10), 0.0f, true, "sd", 2.5f, 0.7f);
    QM::Square* ss = physics.createStaticSquare(Vec2(0, 0), Vec2(10, 10), 0.3f, "ss");
    QM::Circle* cd = physics.createDynamicCircle(Vec2(0, 0), 10, 0.0f, false, "cd", 3.0f, 0.1f);
    QM::Circle* cs = physics.createStaticCircle(Vec2(0, 0), 10, 0.0f, "cs");
    QM::Capsule* cap = physics.createCapsule(Vec2(0, 0), Vec2(50, 150), "player");
    physics.createSurface(Vec2(0, 0), Vec2(100, 0), "0");
    b2Body* segment = physics.getSurface("0")->segments[0]->body;
    // The shot's row stands apart from all others: density 30, no friction, restitution 0.99,
    // fixed rotation, and group index -1, which keeps Box2D from colliding two shots.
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
        // An untagged body reads kind 0, the kind the contact test below uses for ground.
        EXPECT_EQ(PhysicsWorld::bodyTag(row.body), 0);
        for (const b2Fixture* f = row.body->GetFixtureList(); f; f = f->GetNext()) {
            EXPECT_FLOAT_EQ(f->GetDensity(), row.density);
            EXPECT_FLOAT_EQ(f->GetFriction(), row.friction);
            EXPECT_FLOAT_EQ(f->GetRestitution(), row.restitution);
            EXPECT_FALSE(f->IsSensor());
            EXPECT_EQ(f->GetFilterData().categoryBits, 0x0001);
            EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
            EXPECT_EQ(f->GetFilterData().groupIndex, row.body == shot ? -1 : 0);
        }
    }
    EXPECT_FLOAT_EQ(ss->body->GetAngle(), 0.3f);
    // As a bullet the shot gets continuous collision against moving bodies too; gravity scale 0
    // keeps it on a straight line while the capsule still falls.
    EXPECT_TRUE(shot->IsBullet());
    EXPECT_FLOAT_EQ(shot->GetGravityScale(), 0.0f);
    EXPECT_FLOAT_EQ(cap->body->GetGravityScale(), 1.0f);
    // A segment is a static body at the origin with a two-sided edge in metres.
    ASSERT_EQ(segment->GetFixtureList()->GetType(), b2Shape::e_edge);
    // The segment body stays at the origin, so the edge vertices are its endpoints in world
    // metres: 100 px becomes 1.0 m.
    const auto* edge = static_cast<const b2EdgeShape*>(segment->GetFixtureList()->GetShape());
    EXPECT_FALSE(edge->m_oneSided);
    EXPECT_FLOAT_EQ(edge->m_vertex2.x, 1.0f);
    EXPECT_FLOAT_EQ(segment->GetPosition().x, 0.0f);
}

// ---- Body kinds and contacts ----

TEST_F(PhysicsFixture, BodyKindsAndContactsSeenFromEitherFixture)
{
    // A box resting on a ground line; a shot dropped on a disc; the kinds decide what counts.
    physics.createSurface(Vec2(-1000, 0), Vec2(1000, 0), "0");
    // Half size 20 px centred at y = -20 puts the box's bottom on the line at y = 0.
    QM::Square* box = physics.createDynamicSquare(Vec2(0, -20), Vec2(20, 20), 0.0f, false, "b_0", 1.0f, 0.5f);
    // The 150 px half height puts the capsule's lowest point on the line too; kindPlayer reads
    // back as 1.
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
    // The loop stops on the first step where isTouchedByKind sees the player, noting along the way
    // whether Box2D put the capsule in fixture A.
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

// ---- Ground lines ----

TEST_F(PhysicsFixture, GroundLineGrowsAndShrinks)
{
    // Two points make one segment; each added point appends a segment from the last end point, and
    // every segment is its own static body, hence 2 bodies.
    physics.createSurface(Vec2(0, 500), Vec2(400, 500), "0");
    physics.addSurfacePoint("0", Vec2(800, 400));
    ASSERT_EQ(physics.getSurface("0")->segments.size(), 2u);
    EXPECT_EQ(physics.getLastSegment("0"), (std::array<float, 4>{400, 500, 800, 400}));
    EXPECT_EQ(physics.world->GetBodyCount(), 2);

    physics.removeFirstSegment("0");
    ASSERT_EQ(physics.getSurface("0")->segments.size(), 1u);
    const QM::Segment& s = *physics.getSurface("0")->segments[0];
    EXPECT_EQ((std::array<float, 4>{s.x1, s.y1, s.x2, s.y2}), (std::array<float, 4>{400, 500, 800, 400}));
    EXPECT_EQ(physics.world->GetBodyCount(), 1);
    // On a one-segment line, removing the first or the last segment leaves that segment in place.
    physics.removeFirstSegment("0");
    physics.removeLastSegment("0");
    EXPECT_EQ(physics.getSurface("0")->segments.size(), 1u);

    // Growing at the front, as the editor does.
    QM::Surface* line = physics.getSurface("0");
    // makeSegment builds the body but the test puts it into the list itself; removeLastSegment
    // then drops the (400, 500)-(800, 400) segment and its body.
    line->segments.insert(line->segments.begin(), physics.makeSegment(Vec2(100, 600), Vec2(400, 500)));
    physics.removeLastSegment("0");
    EXPECT_EQ(physics.getLastSegment("0"), (std::array<float, 4>{100, 600, 400, 500}));
    EXPECT_EQ(physics.world->GetBodyCount(), 1);

    // Destroying the line removes its key and its remaining segment body.
    physics.destroySurface("0");
    EXPECT_FALSE(physics.hasSurface("0"));
    EXPECT_EQ(physics.world->GetBodyCount(), 0);
}

TEST_F(PhysicsFixture, RemadeGroundLineReplacesTheOldCollision)
{
    physics.createSurface(Vec2(-500, 0), Vec2(500, 0), "0");
    physics.addSurfacePoint("0", Vec2(900, 0));
    // Remaking key 0 logs one INFO line and replaces both old segments with the single new one.
    const std::string log = capturedLog([&] { physics.createSurface(Vec2(-500, 300), Vec2(500, 300), "0"); });
    EXPECT_EQ(log, "INFO: Surface with key \"0\" remade\n");
    EXPECT_EQ(physics.getSurface("0")->segments.size(), 1u);
    EXPECT_EQ(physics.world->GetBodyCount(), 1);
    // A box dropped at y = -50 falls through where the old line was and lands on the new one.
    QM::Square* box = physics.createDynamicSquare(Vec2(0, -50), Vec2(10, 10), 0.0f, false, "b", 1.0f, 0.5f);
    for (int i = 0; i < 120; ++i)
        physics.step(60.0f);
    // With half size 10 px, resting on the line at y = 300 puts the centre near 290; 120 steps
    // give 2 s, well over the about 0.82 s a 340 px fall takes.
    EXPECT_NEAR(box->body->GetPosition().y * 100.0f, 290.0f, 2.0f);
}

TEST_F(PhysicsFixture, MissingKeys)
{
    struct Fatal {
        const char* what;
        std::function<void()> call;
        const char* heading;
    };
    // Every get-style call on a missing key raises a FatalError whose heading names the kind and
    // key and whose text is the key alone.
    const Fatal fatals[] = {
        {"getSurface", [&] { physics.getSurface("7"); }, "Surface with key \"7\" not found"},
        {"addSurfacePoint", [&] { physics.addSurfacePoint("7", Vec2()); }, "Surface with key \"7\" not found"},
        {"getLastSegment", [&] { physics.getLastSegment("7"); }, "Surface with key \"7\" not found"},
        {"removeLastSegment", [&] { physics.removeLastSegment("7"); }, "Surface with key \"7\" not found"},
        {"removeFirstSegment", [&] { physics.removeFirstSegment("7"); }, "Surface with key \"7\" not found"},
        {"getSquare", [&] { physics.getSquare("7"); }, "Square with key \"7\" not found"},
        {"getCircle", [&] { physics.getCircle("7"); }, "Circle with key \"7\" not found"},
        {"getCapsule", [&] { physics.getCapsule("7"); }, "Capsule with key \"7\" not found"},
    };
    // The call has to throw; returning normally is counted as a failure.
    for (const Fatal& f : fatals) {
        SCOPED_TRACE(f.what);
        try {
            f.call();
            ADD_FAILURE() << "no fatal error";
        } catch (const testing_support::FatalError& e) {
            EXPECT_EQ(e.heading, f.heading);
            EXPECT_EQ(e.text, "7");
        }
    }
    struct Info {
        std::function<void()> call;
        const char* line;
    };
    // Destroy calls treat a missing key as harmless and only log one INFO line.
    const Info infos[] = {
        {[&] { physics.destroySurface("7"); }, "INFO: Surface with key \"7\" not found to destroy\n"},
        {[&] { physics.destroySquare("7"); }, "INFO: Square with key \"7\" not found to destroy\n"},
        {[&] { physics.destroyCircle("7"); }, "INFO: Circle with key \"7\" not found to destroy\n"},
        {[&] { physics.destroyCapsule("player"); }, "INFO: Capsule with key \"player\" not found to destroy\n"},
    };
    for (const Info& i : infos)
        EXPECT_EQ(capturedLog(i.call), i.line);
    // The lookups for bodies that may be absent during play never fail.
    EXPECT_FALSE(physics.hasSquare("7"));
    EXPECT_FALSE(physics.hasCircle("7"));
    EXPECT_EQ(physics.findSquare("7"), nullptr);
    EXPECT_EQ(physics.findCircle("7"), nullptr);
    EXPECT_EQ(physics.findCapsule("7"), nullptr);
}

TEST_F(PhysicsFixture, BodiesWithoutAreaOrPlaceAreRefusedNotBuilt)
{
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* line;
    };
    // A zero or negative size component, or a NaN position or angle, makes any build log one ERROR
    // line and create nothing.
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
    for (const Case& c : cases)
        EXPECT_EQ(capturedLog(c.make), c.line) << c.what;
    // None of the refused calls left a Box2D body behind.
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

TEST_F(PhysicsFixture, RemadeBodiesAndClears)
{
    // Building under a used key replaces the body and logs INFO, so each key keeps one body and
    // the second call's type wins.
    physics.createStaticSquare(Vec2(0, 0), Vec2(10, 10), 0.0f, "b_1");
    EXPECT_EQ(capturedLog([&] { physics.createDynamicSquare(Vec2(5, 5), Vec2(10, 10), 0, false, "b_1", 1, 1); }),
              "INFO: Square with key \"b_1\" remade\n");
    physics.createStaticCircle(Vec2(0, 0), 10, 0.0f, "c_1");
    EXPECT_EQ(capturedLog([&] { physics.createDynamicCircle(Vec2(5, 5), 10, 0, false, "c_1", 1, 1); }),
              "INFO: Circle with key \"c_1\" remade\n");
    physics.createCapsule(Vec2(0, 0), Vec2(50, 150), "player");
    EXPECT_EQ(capturedLog([&] { physics.createCapsule(Vec2(0, 0), Vec2(50, 150), "player"); }),
              "INFO: Capsule with key \"player\" remade\n");
    EXPECT_EQ(physics.world->GetBodyCount(), 3);
    EXPECT_EQ(physics.getSquare("b_1")->body->GetType(), b2_dynamicBody);

    // A line of three points gives two segment bodies, which the square, circle, capsule and shot
    // clears leave alone.
    physics.createSurface(Vec2(0, 0), Vec2(1, 0), "0");
    physics.addSurfacePoint("0", Vec2(2, 0));
    physics.shootProjectile(Vec2(0, -100), Vec2(0, -1));
    physics.clearSquares();
    physics.clearCircles();
    physics.clearCapsules();
    physics.clearProjectiles();
    EXPECT_EQ(physics.world->GetBodyCount(), 2);
    // Only clearSurfaces removes segment bodies.
    physics.clearSurfaces();
    EXPECT_EQ(physics.world->GetBodyCount(), 0);
    EXPECT_TRUE(physics.getProjectiles().empty());
}

// ---- Shots ----

TEST_F(PhysicsFixture, ShotFliesStraightAt2500PxPerSecondAndLives301Steps)
{
    // At 100 px per metre a shot flies at 25 m/s, so 60 steps of 1/60 s carry it 2500 px along its
    // direction.
    b2Body* shot = physics.shootProjectile(Vec2(0, 0), Vec2(1, 0));
    EXPECT_EQ(physics.getProjectiles().size(), 1u);
    EXPECT_EQ(physics.getProjectiles()[0]->lifetime, 300);
    for (int i = 0; i < 60; ++i)
        physics.step(60.0f);
    EXPECT_NEAR(shot->GetPosition().x * 100.0f, 2500.0f, 0.5f);
    EXPECT_FLOAT_EQ(shot->GetPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(shot->GetLinearVelocity().x, 25.0f);

    struct Checkpoint {
        int stepsSoFar;
        bool alive;
    };
    // lifetime starts at 300 and loses one per step; the shot still exists at 0 after step 300 and
    // goes in step 301.
    int done = 60;
    for (const Checkpoint c : {Checkpoint{300, true}, Checkpoint{301, false}}) {
        while (done < c.stepsSoFar) {
            physics.step(60.0f);
            ++done;
        }
        EXPECT_EQ(!physics.projectiles.empty(), c.alive) << "after " << c.stepsSoFar << " steps";
    }
    // The expired shot's body is destroyed with it.
    EXPECT_EQ(physics.world->GetBodyCount(), 0);
}

TEST_F(PhysicsFixture, DoneShotsGoInTheNextStepEvenSideBySide)
{
    // Shots 100 px apart, with both first ones and the last marked done, test removing neighbours
    // in a single pass.
    for (int i = 0; i < 4; ++i)
        physics.shootProjectile(Vec2(0, static_cast<float>(i) * 100.0f), Vec2(1, 0));
    auto shots = physics.getProjectiles();
    shots[0]->done = true;
    shots[1]->done = true;
    shots[3]->done = true;
    physics.step(60.0f);
    ASSERT_EQ(physics.projectiles.size(), 1u);
    EXPECT_EQ(physics.projectiles[0].get(), shots[2]);
    // Only the remaining shot aged in that step, from 300 to 299.
    EXPECT_EQ(shots[2]->lifetime, 299);
    EXPECT_EQ(physics.world->GetBodyCount(), 1);
}

TEST_F(PhysicsFixture, ShotsPassThroughEachOtherAndBounceOffWalls)
{
    b2Body* a = physics.shootProjectile(Vec2(0, 0), Vec2(1, 0));
    // Closing at 50 m/s from 5 m apart the shots overlap after about 6 steps, and since shots
    // never collide with each other neither is deflected.
    b2Body* b = physics.shootProjectile(Vec2(500, 0), Vec2(-1, 0));
    for (int i = 0; i < 15; ++i)
        physics.step(60.0f);
    // 15 steps at 25 m/s: each has gone 6.25 m, through the other.
    EXPECT_NEAR(a->GetPosition().x, 6.25f, 1e-3f);
    EXPECT_NEAR(b->GetPosition().x, 5.0f - 6.25f, 1e-3f);

    physics.clearProjectiles();
    // The wall's left face is at 380 px; the shot strikes it after about 9 steps and rebounds at
    // 0.99 of its speed, flying left at more than 24 m/s by step 12.
    physics.createStaticSquare(Vec2(400, 0), Vec2(20, 200), 0.0f, "wall");
    b2Body* c = physics.shootProjectile(Vec2(0, 0), Vec2(1, 0));
    for (int i = 0; i < 12; ++i)
        physics.step(60.0f);
    EXPECT_LT(c->GetLinearVelocity().x, -24.0f);
    EXPECT_LT(c->GetPosition().x * 100.0f, 380.0f);
}

// ---- Culling schedule ----

TEST_F(PhysicsFixture, CullingSchedule)
{
    // Culling compares bodies against this area; before it is set no countdown moves.
    setGameWorldArea();
    // Static bodies wholly below the area (it ends at y = 540000 px); one touching the edge stays.
    physics.createStaticSquare(Vec2(0, 600000), Vec2(50, 50), 0.0f, "b_out");
    physics.createStaticSquare(Vec2(0, 540050), Vec2(50, 50), 0.0f, "b_edge");
    physics.createStaticSquare(Vec2(0, 0), Vec2(50, 50), 0.0f, "b_in");
    physics.createStaticCircle(Vec2(-990000, 0), 30, 0.0f, "c_out");
    physics.createCapsule(Vec2(0, 0), Vec2(50, 150), "player");
    // Made static so gravity cannot drop them during the run; "player" stays inside while "lost"
    // starts above the top edge at -540000 px.
    physics.getCapsule("player")->body->SetType(b2_staticBody);
    physics.createCapsule(Vec2(0, -700000), Vec2(50, 150), "lost");
    physics.getCapsule("lost")->body->SetType(b2_staticBody);

    struct Checkpoint {
        int steps;
        bool square, circle, capsule;
    };
    // Squares, circles and capsules count down from 3600, 4800 and 6000 steps, and each kind is
    // culled on the step after its count runs out.
    const Checkpoint table[] = {
        {3600, true, true, true},   {3601, false, true, true},   {4800, false, true, true},
        {4801, false, false, true}, {6000, false, false, true}, {6001, false, false, false},
    };
    int done = 0;
    for (const Checkpoint& c : table) {
        while (done < c.steps) {
            physics.step(60.0f);
            ++done;
        }
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(physics.hasSquare("b_out"), c.square);
        EXPECT_EQ(physics.hasCircle("c_out"), c.circle);
        EXPECT_EQ(physics.findCapsule("lost") != nullptr, c.capsule);
    }
    // Bodies inside the area, or just touching its edge, survive every culling.
    EXPECT_TRUE(physics.hasSquare("b_edge"));
    EXPECT_TRUE(physics.hasSquare("b_in"));
    EXPECT_NE(physics.findCapsule("player"), nullptr);
    EXPECT_EQ(physics.findSquare("b_out"), nullptr);
    EXPECT_EQ(capturedLog([&] { physics.destroySquare("b_out"); }),
              "INFO: Square with key \"b_out\" not found to destroy\n");
    // Reset to 3600 after each culling; the next squares culling is 3601 steps after the first.
    EXPECT_FLOAT_EQ(physics.squareCullCountdown, 3600.0f - (6001 - 3601));
    // The capsule culling happened on step 6001 itself, so its countdown is back at 3600.
    EXPECT_FLOAT_EQ(physics.capsuleCullCountdown, 3600.0f);
}

TEST_F(PhysicsFixture, NoWorldAreaNoCulling)
{
    // The square lies far below where the game area would end, yet with no area set neither
    // culling nor countdowns happen.
    physics.createStaticSquare(Vec2(0, 990000), Vec2(50, 50), 0.0f, "b_far");
    for (int i = 0; i < 7000; ++i)
        physics.step(60.0f);
    EXPECT_TRUE(physics.hasSquare("b_far"));
    EXPECT_FLOAT_EQ(physics.squareCullCountdown, 3600.0f);
    EXPECT_FLOAT_EQ(physics.circleCullCountdown, 4800.0f);
    EXPECT_FLOAT_EQ(physics.capsuleCullCountdown, 6000.0f);
    // Any one non-zero field switches culling on.
    physics.worldArea->w = 1.0f;
    // The first step after switching culling on lowers the square countdown by one.
    physics.step(60.0f);
    EXPECT_FLOAT_EQ(physics.squareCullCountdown, 3599.0f);
}

// ---- Line of sight ----

TEST_F(PhysicsFixture, LineOfSight)
{
    struct Case {
        const char* what;
        Vec2 from, to;
        float maxDistance;
        bool boxBetween;
        bool sees;
        bool recorded;
    };
    // The box at (350, 0) spans x 300..400 px. A target beyond maxDistance or a negative
    // maxDistance returns false and records no ray; 700 px at reach 700 still counts.
    const Case cases[] = {
        {"too far", Vec2(0, 0), Vec2(700, 0), 600.0f, false, false, false},
        {"just in reach", Vec2(0, 0), Vec2(700, 0), 700.0f, false, true, true},
        {"negative reach", Vec2(0, 0), Vec2(0, 0), -1.0f, false, false, false},
        {"open space", Vec2(-300, -200), Vec2(300, 100), 1000.0f, false, true, true},
        {"box between", Vec2(0, 0), Vec2(700, 0), 1000.0f, true, false, true},
        {"zero length", Vec2(120, 30), Vec2(120, 30), 600.0f, false, true, true},
        {"zero length in a box", Vec2(350, 0), Vec2(350, 0), 600.0f, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the box left by an earlier case.
        physics.clearSquares();
        if (c.boxBetween)
            physics.createStaticSquare(Vec2(350, 0), Vec2(50, 50), 0.0f, "b_0");
        physics.step(60.0f); // clears the rays
        EXPECT_EQ(physics.hasLineOfSight(c.from, c.to, c.maxDistance), c.sees);
        // The step before cleared the list, so only this cast can be in it.
        ASSERT_EQ(physics.rayCast->rays.size(), c.recorded ? 1u : 0u);
        if (!c.recorded)
            continue;
        // A recorded ray keeps its start in x, y and its end in w, h: the target when sight is
        // clear, the hit point when blocked.
        const QM::Rect& ray = physics.rayCast->rays[0];
        EXPECT_EQ(ray.x, c.from.x);
        EXPECT_EQ(ray.y, c.from.y);
        if (c.sees) {
            EXPECT_NEAR(ray.w, c.to.x, 1e-3f);
            EXPECT_NEAR(ray.h, c.to.y, 1e-3f);
        } else {
            EXPECT_NEAR(ray.w, 300.0f, 1.5f); // the box's near side
            EXPECT_NEAR(ray.h, 0.0f, 1e-3f);
        }
    }
    physics.step(60.0f);
    EXPECT_TRUE(physics.rayCast->rays.empty());
}

TEST_F(PhysicsFixture, EveryBodyBlocksSight)
{
    physics.createCapsule(Vec2(200, 0), Vec2(50, 150), "player");
    // A capsule, a resting shot and a vertical segment each stand at x = 200 px between the
    // points, and each one blocks the ray on its own.
    EXPECT_FALSE(physics.hasLineOfSight(Vec2(0, 0), Vec2(400, 0), 600.0f));
    physics.destroyCapsule("player");
    physics.shootProjectile(Vec2(200, 0), Vec2(0, 0));
    EXPECT_FALSE(physics.hasLineOfSight(Vec2(0, 0), Vec2(400, 0), 600.0f));
    physics.clearProjectiles();
    physics.createSurface(Vec2(200, -100), Vec2(200, 100), "0");
    EXPECT_FALSE(physics.hasLineOfSight(Vec2(0, 0), Vec2(400, 0), 600.0f));
    // Three casts with no step between them leave three recorded rays.
    EXPECT_EQ(physics.rayCast->rays.size(), 3u);
}
