#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "QMALengine/Capsule.h"
#include "QMALengine/Circle.h"
#include "QMALengine/Color.h"
#include "QMALengine/GroundGrid.h"
#include "QMALengine/KeyedMap.h"
#include "QMALengine/Projectile.h"
#include "QMALengine/Rect.h"
#include "QMALengine/Segment.h"
#include "QMALengine/Square.h"
#include "QMALengine/Surface.h"
#include "QMALengine/Vec2.h"

namespace QM {

class Bitmap;
class RenderContext;

// The one physics simulation: a Box2D world in metres (1 m = 100 world px, y down) and the keyed
// bodies the game puts into it. Callers speak world px; conversion happens here.
class PhysicsWorld {
public:
    // Box2D's ray report: keeps the first reported point and stops the cast there; records
    // the sight rays cast since the last step for the debug drawing.
    class RayCastManager : public b2RayCastCallback {
    public:
        explicit RayCastManager(b2World* world) : world(world) {}
        ~RayCastManager() override = default;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override;

        std::vector<Rect> rays; // {start x, start y, end x, end y} in world px
        b2World* world;
        Vec2 rayEnd; // m
    };

    // Body kinds kept in a body's user data.
    static constexpr int kindOther = 0;
    static constexpr int kindPlayer = 1;
    static constexpr int kindPlayerShot = 2;
    static constexpr int kindCameraShot = 3;

    // Gravity in m/s^2 (the game passes (0, 10): down on screen).
    PhysicsWorld(Vec2 gravity, RenderContext* renderContext);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One step of 1 / rate s (rate in steps per second), then the removal of any body whose
    // place is no longer a number (with an ERROR line), the shot pass, the culling and the
    // clearing of the recorded sight rays.
    void step(float rate);

    // Ground lines. Segments Box2D cannot take (shorter than 0.5 px, reaching beyond the world
    // range) and points past the level's limits (the total of ground points, the segments that may
    // cross one spot: PhysicsLimits, GroundGrid) are skipped with an ERROR line.
    // The line through the points in order; a refused point is dropped and the line goes on from
    // the point before it. nullptr (with an ERROR line) when no segment is left.
    Surface* buildSurface(const std::vector<Vec2>& points, const std::string& key);
    // A line of one segment; false when it is refused.
    bool createSurface(Vec2 p, Vec2 q, const std::string& key);
    // A new last point, or a new first point (the ground-line editor grows lines at both ends).
    // False (with an ERROR line) when the new segment is refused; the line stays as it was.
    bool addSurfacePoint(const std::string& key, Vec2 point);
    bool addSurfacePointAtStart(const std::string& key, Vec2 point);
    // Why the level's limits refuse one more segment from p to q (world px) that brings newPoints
    // ground points (2 for a new line), or an empty text: the total of ground points first, then
    // the ground in one spot. What Box2D cannot take is segmentProblem's (PhysicsLimits).
    std::string groundLimitProblem(Vec2 p, Vec2 q, int newPoints = 1) const;
    // Points of all ground lines together (each line counts its segments + 1), and boxes and
    // discs together: what the per-level limits count.
    int groundPointCount() const;
    int bodyCount() const;
    // Why a box or disc is not built: Box2D cannot take its shape (no area or place, beyond the
    // world range) or its material (density or friction), or the level's limits refuse one more
    // (their count, the moving bodies' width together).
    enum class Refusal { None, NoArea, BeyondRange, Material, PastCount, PastWidth };
    // Boxes or discs refused since their kind's last clear, by reason.
    struct BodiesLeftOut {
        int noArea = 0;
        int beyondRange = 0;
        int material = 0;
        int pastCount = 0;
        int pastWidth = 0;
        void add(Refusal why);
        int total() const { return noArea + beyondRange + material + pastCount + pastWidth; }
    };
    // Ground points of the lines built since the last clearSurfaces that were left out: past the
    // level's limits, or where Box2D cannot take their segment (shorter than the minimum segment,
    // beyond the world range). A point that lost its line with a refused neighbour (a lone start)
    // counts with the limits when they cut into the line, else with Box2D's refusals.
    struct GroundLeftOut {
        int pastLimit = 0;
        int unbuildable = 0;
    };
    GroundLeftOut groundLeftOut;
    BodiesLeftOut squaresLeftOut;  // since the last clearSquares
    BodiesLeftOut circlesLeftOut;  // since the last clearCircles
    // What the create functions check before the level's limits, without building: a box of half
    // size halfSize px or a disc of radius px around centre, turned by angle (rad); density and
    // friction count only for a moving body. None when Box2D takes it.
    static Refusal boxRefusal(Vec2 centre, Vec2 halfSize, float angle, bool moving, float density, float friction);
    static Refusal discRefusal(Vec2 centre, float radius, float angle, bool moving, float density, float friction);
    // What the level's limits say of one more box or disc (moving, of this width in px; 0 for a
    // static one) beside bodies already built, of movingWidth px moving together: PastCount,
    // PastWidth or None.
    static Refusal limitRefusal(int bodies, float movingWidth, float width);
    // The moving boxes' and discs' widths together, px (PhysicsLimits::maxMovingWidth).
    float movingWidth() const;
    // A segment in no Surface, counted in the ground grid: the caller puts it into one.
    std::unique_ptr<Segment> makeSegment(Vec2 p, Vec2 q);
    Surface* getSurface(const std::string& key);
    bool hasSurface(const std::string& key) const;
    // {x1, y1, x2, y2} of the last segment, world px.
    std::array<float, 4> getLastSegment(const std::string& key);
    void removeLastSegment(const std::string& key);
    void removeFirstSegment(const std::string& key);
    void destroySurface(const std::string& key);
    void clearSurfaces();

    // Boxes. Centre and half size in world px, angle in rad (clockwise on screen). A body Box2D
    // cannot take (see PhysicsLimits), or one past the level's limit, is refused with an ERROR line:
    // nullptr, and the store holds nothing under the key.
    Square* createDynamicSquare(Vec2 centre, Vec2 halfSize, float angle, bool fixedRotation,
                                const std::string& key, float density, float friction);
    Square* createStaticSquare(Vec2 centre, Vec2 halfSize, float angle, const std::string& key);
    bool hasSquare(const std::string& key) const;
    Square* getSquare(const std::string& key);
    // nullptr when the box was never built or has been culled or destroyed: bodies may vanish
    // during a run, and their users treat that as absence, not as an error.
    Square* findSquare(const std::string& key) const;
    // The picture stretched over the box and turned with it.
    void drawSquare(const std::string& key, const Bitmap* bitmap);
    void destroySquare(const std::string& key);
    void clearSquares();

    // Discs. Radius in world px.
    Circle* createDynamicCircle(Vec2 centre, float radius, float angle, bool fixedRotation,
                                const std::string& key, float density, float friction);
    Circle* createStaticCircle(Vec2 centre, float radius, float angle, const std::string& key);
    bool hasCircle(const std::string& key) const;
    Circle* getCircle(const std::string& key);
    Circle* findCircle(const std::string& key) const; // nullptr when absent, like findSquare
    // The picture stretched over the disc's square and turned with it.
    void drawCircle(const Circle* circle, const Bitmap* bitmap);
    void destroyCircle(const std::string& key);
    void clearCircles();

    // Capsules. Half size in world px.
    // nullptr (with an ERROR line) for a capsule without area or at a non-finite place.
    Capsule* createCapsule(Vec2 centre, Vec2 halfSize, const std::string& key);
    Capsule* getCapsule(const std::string& key);
    Capsule* findCapsule(const std::string& key) const; // nullptr when absent, like findSquare
    void destroyCapsule(const std::string& key);
    void clearCapsules();

    // Shots: 2500 px/s along a unit direction, no gravity, 300 steps of life.
    // nullptr (with an ERROR line) from a non-finite position or one beyond the world range; a
    // non-finite direction counts as none.
    b2Body* shootProjectile(Vec2 position, Vec2 direction);
    std::vector<Projectile*> getProjectiles() const;
    void clearProjectiles();
    // A shot as shootProjectile makes it, carrying the shooter's body kind; false when refused.
    bool fireShot(Vec2 position, Vec2 direction, int kind);

    // A shot in flight as it is drawn.
    struct ShotView {
        Vec2 position; // world px
        float angle;   // rad of the flight direction from +x, clockwise on screen
        int kind;      // the shooter's body kind
    };
    // Every shot in firing order.
    std::vector<ShotView> getShotViews() const;

    // A shot that touches something, with the kinds of the bodies it touches in Box2D's contact
    // order; its owner decides what each touch does and marks the shot done.
    struct ShotTouch {
        Projectile* shot;
        int kind;      // the shooter's body kind
        Vec2 position; // world px
        float angle;   // rad, the shot body's turn
        std::vector<int> touchedKinds;
    };
    // The shots (firing order) with at least one touching contact.
    std::vector<ShotTouch> getShotTouches() const;

    // Whether nothing lies on the straight line from `from` to `to` (world px), it is no longer
    // than maxDistance px and both ends lie within the world range. Records the ray cast for drawRayCasts.
    bool hasLineOfSight(Vec2 from, Vec2 to, float maxDistance);
    void drawRayCasts(Color color) const;
    // Forgets the recorded rays, as every step does: a caller that stops stepping the world calls
    // it, or the last step's rays stay drawn.
    void clearRayCasts();

    // Body kinds: 0 when the body carries no user data.
    static int bodyTag(const b2Body* body);
    static void setBodyTag(b2Body* body, int tag);
    // Whether one of the body's touching contacts is with a body of one of the kinds, looking at
    // the toucher whether Box2D made it fixture A or fixture B.
    static bool isTouchedByKind(const b2Body* body, std::initializer_list<int> kinds);

    // Unit conversions: positions in double precision then rounded to float; sizes in float.
    static b2Vec2 positionToMetres(Vec2 px);
    static float sizeToMetres(float px) { return px * 0.01f; }
    static float toPixels(float metres) { return metres * 100.0f; }

    // Counts the ground in every spot; declared before the world and the stores so that it
    // outlives every segment, which leaves it when destroyed.
    GroundGrid groundGrid;
    std::unique_ptr<b2World> world;
    // Bodies whose box lies wholly outside this area (top-left and size, world px) are culled;
    // all zero switches culling off.
    std::unique_ptr<Rect> worldArea;
    float squareCullCountdown = 3600.0f;  // steps
    float circleCullCountdown = 4800.0f;  // steps
    float capsuleCullCountdown = 6000.0f; // steps
    RenderContext* renderContext;
    std::unique_ptr<RayCastManager> rayCast;
    // Keyed stores: insertion-ordered, so culling and clearing walk them in a defined order.
    KeyedMap<Surface> surfaces;
    KeyedMap<Square> squares;
    KeyedMap<Circle> circles;
    KeyedMap<Capsule> capsules;
    std::vector<std::unique_ptr<Projectile>> projectiles; // in firing order

private:
    // Shared by the files of the class: the fatal error of a get, the INFO lines of a destroy that
    // finds nothing and of a create that replaces a record, and a bare Box2D body.
    [[noreturn]] static void notFound(const char* kind, const std::string& key);
    static void notFoundToDestroy(const char* kind, const std::string& key);
    static void remade(const char* kind, const std::string& key);
    static b2Body* createBody(b2World& world, b2BodyType type, const b2Vec2& position, float angle, bool fixedRotation);
    Surface& surfaceOrFatal(const std::string& key);
    // A new point at the line's start or end, refused as addSurfacePoint says.
    bool growSurface(const std::string& key, Vec2 point, bool atStart);
    // Why one more box or disc (moving, of this width in px) is refused; empty while the level is
    // within its limits. why receives the reason.
    std::string bodyLimitProblem(Refusal& why, float movingWidth = 0.0f) const;
    // Whether a box or disc is refused, for why (with its ERROR text problem) or for the level's
    // limits: then the ERROR line, and the refusal counted in leftOut.
    bool bodyRefused(const char* kind, const std::string& key, Refusal why, std::string problem, float movingWidth,
                     BodiesLeftOut& leftOut);
    // Removes at once every body whose place is no longer a number.
    void cullLost();
    void shotPass();
    void cullAll();
    // Whether a box of half size (hw, hh) px around the body lies wholly outside the world area.
    bool isOutside(const b2Body* body, float hw, float hh) const;
};

} // namespace QM
