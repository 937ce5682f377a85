#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "props/BoxRecord.h"
#include "props/ImageObjects.h"

class b2Body;

namespace QM {
class Bitmap;
class ExtBitmapManager;
class PhysicsWorld;
} // namespace QM

// What boxes and circles share: one sprite per object in the module's own sprite store (made
// not centred: (x, y) is the top-left corner, world px; angle in rad about the centre) and one
// BoxRecord per object with its physics values, both under the decimal text of a counter.
class PropModule : public ImageObjects {
public:
    // round: the objects are discs (bodies "c_" + key, level tag "C"), else boxes ("b_", "B").
    PropModule(const QM::Services& services, bool round);
    ~PropModule() override;

    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
    // One body per object from its sprite: centre of the rectangle, half its size (a disc: half
    // its width as radius), the sprite's angle.
    void createBodies() override;
    int notBuiltAtLimit() const override;
    // The bodies of this run the physics world refused for another reason, named (LeftOutNotice).
    std::vector<std::string> leftOutWhy() const override;
    // Arms the touch delays and fades every object in.
    void startRun() override;
    // Removes the bodies that are left; the records and sprites stay for the next run.
    void stopRun() override;
    void runTick(const RunTick&) override { update(physics); }
    // Each object whose body exists, drawn with its image over the body.
    void drawRun() const override;
    // Outside a run: every object's sprite where it was edited.
    void drawEditor() const override { drawObjects(); }
    int drawOrder() const override { return round ? 40 : 30; }
    void updateStores() override;
    // The body's key of the object under key.
    std::string bodyKey(const std::string& key) const { return (round ? "c_" : "b_") + key; }

    // One 60 Hz tick of the touch delays, after the world's step: an armed object whose body
    // touches the player or a shot starts counting; a counted-out one crumbles (the "block"
    // effect over it, its body gone, the "destroy_block" sound). A body that is not there (never
    // built, refused or culled) is passed over.
    void update(QM::PhysicsWorld* world);

    // Takes over image for the new object's sprite at rect (top-left and size, world px), turned
    // by angle (rad); delay in s, negative for none. The selection does not move.
    void add(std::unique_ptr<QM::Bitmap> image, bool isDynamic, const QM::Rect& rect, float angle, float density,
             float friction, bool rotationFix, float delay);
    // Removes every object; keys start again from "0".
    void clear() override;
    bool isEmpty() const override { return records.empty(); }
    std::vector<BoxRecord> getRecords() const { return records; }
    // Every object's sprite in record order, so later objects cover earlier ones.
    void drawObjects() const;

    int objectCount() const override { return static_cast<int>(records.size()); }
    std::string keyAt(int index) const override { return records[static_cast<std::size_t>(index)].key; }
    void eraseAt(int index) override { records.erase(records.begin() + index); }
    void duplicateSelected() override;

    // The editor tab (PropModulePanel.cpp): the side panel of boxes or circles.
    void buildPanel(float* focus, const QM::Rect& panel) override;
    // The panel's "ADD Static" and "ADD Dynamic": an object of the image named by the path, in
    // the middle of the free view, selected.
    void addFromPath(bool isDynamic);
    // The touch delay switched on (1 s) or off, from what "delay" shows.
    void toggleTouchDelay();
    // The selected object static or moving; refused when its moving would pass the level's
    // moving width.
    void toggleMoving();

    // The moving (dynamic) objects' widths together, px, as the physics world counts them toward
    // QM::PhysicsLimits::maxMovingWidth: this module's, and the level's (this module's and the
    // module it shares the bound with: boxes and circles).
    float movingWidth() const;
    float levelMovingWidth() const { return movingWidth() + (partner ? partner->movingWidth() : 0.0f); }
    // Boxes and circles share the bound on moving width; the game pairs them once.
    void shareMovingWidthWith(const PropModule* other) { partner = other; }

    const bool round;
    std::vector<BoxRecord> records;

protected:
    void onButtonClick(const std::string& key) override;
    // Static or dynamic, fixed rotation, touch delay, density and friction.
    void showValues() override;
    void commitValue(const std::string& key, bool lock) override;
    // Beyond the world range, or a moving object grown past the level's moving width.
    std::string placeRefusal(const QM::Rect& old, const QM::Rect& proposed, bool sized) const override;
    bool centreWaitsForPath() const override { return !round; }
    bool isRound() const override { return round; }

private:
    // A body with its half extents in m (a disc's radius for both); body nullptr when the object
    // has none now.
    struct BodyView {
        b2Body* body = nullptr;
        float halfWidth = 0.0f;
        float halfHeight = 0.0f;
    };
    BodyView findBody(QM::PhysicsWorld* world, const std::string& key) const;
    const PropModule* partner = nullptr;
    // Why a new object at rect (top-left and size, world px) may not be added, as the tab's
    // notice; empty when it may.
    std::string newObjectRefusal(const QM::Rect& rect, bool isDynamic) const;
    // Whether the level's moving objects grown by added px pass QM::PhysicsLimits::maxMovingWidth.
    bool passesMovingWidth(float added) const;
    void crumble(QM::PhysicsWorld* world, BoxRecord& record);
};
