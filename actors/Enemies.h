#pragma once

#include <memory>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "actors/EnemyRecord.h"
#include "actors/RecordTab.h"

namespace QM {
class AnimationManager;
class ExtBitmapManager;
class PhysicsWorld;
struct Projectile;
} // namespace QM

// The level's security cameras: a head sprite (120 x 60 px) on a holder sprite (100 x 140 px),
// both centred on the camera's position, in the module's own sprite store.
class Enemies : public RecordTab<EnemyRecord> {
public:
    explicit Enemies(const QM::Services& services);
    ~Enemies() override;

    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
    // Every camera up again with 5 hit points, its head where the editor left it.
    void startRun() override;
    // Every camera up again, its head turned back to where the run found it, and the run's
    // sight rays forgotten.
    void stopRun() override;
    void runTick(const RunTick& tick) override;
    // After the boxes and circles, before the dialogs, levers and lights.
    int tickOrder() const override { return 10; }
    // The gate waits for every camera to be down.
    bool allowsGateOpen() const override;
    void drawRun() const override { drawObjects(); }
    int drawOrder() const override { return 70; }
    void updateStores() override;

    // position: centre of the head, world px; angles in rad; sightRadius in world px. The
    // selection does not move.
    void add(QM::Vec2 position, float headAngle, float holderAngle, float sightRadius);
    // Removes every camera; keys start again from "0".
    void clear() override;
    // Holder, then head, of every camera that still has hit points, in record order.
    void drawObjects() const;

    // One update of play: every camera still up looks for the player (only while alive), turns
    // its head and fires every 60 updates while it sees the player, then takes the hits of the
    // player's shots that reach its head. playerRect: (x, y) the top-left corner, world px.
    void update(QM::PhysicsWorld* world, bool playerAlive, const QM::Rect& playerRect);

    // A head looking more than a quarter turn away from +x is shown upside down.
    static bool headFlipped(float headAngle);
    // Hit points of a new camera and of every camera at a run's start and end.
    static constexpr int fullHitPoints = 5;
    // Updates between two shots of one camera.
    static constexpr int shotInterval = 60;

    QM::AnimationManager* animations;
    std::unique_ptr<QM::ExtBitmapManager> sprites;
    bool rotatingHead = false;
    bool rotatingHolder = false;
    bool resizingSight = false;

    // The camera tab of the editor (EnemiesPanel.cpp): the head centre is what a drag moves, the
    // position inputs show and the view centres on; handles turn the head and the holder and
    // size the sight radius.
    void buildPanel(float* focus, const QM::Rect& panel) override;
    void drawHandles(QM::Vec2 handleSize) const override;
    // Defaults of a new camera and of the RESET buttons.
    static constexpr float defaultSightRadius = 500.0f; // world px

protected:
    Bound bound() const override;
    bool objectExists(int index) const override;
    QM::Vec2 anchor(int index) const override;
    void moveAnchor(int index, QM::Vec2 p) override;
    bool picks(int index, QM::Vec2 m) const override;
    bool grabHandle(QM::Vec2 m, QM::Vec2 handleSize) override;
    void releaseHandles() override;
    void dragHandle(QM::Vec2 m) override;
    void fade(int index, float alpha) override;
    void destroyObject(int index) override;
    void addDefault(QM::Vec2 p) override;
    void addCopy(int index, QM::Vec2 m) override;
    void showValues() override;

private:
    // The three handles of the selected camera, world px.
    QM::Vec2 headHandle() const;
    QM::Vec2 holderHandle() const;
    QM::Vec2 sightHandle() const;
    // Head angle in rad, with the head shown upside down beyond a quarter turn.
    void setHeadAngle(const EnemyRecord& record, float angle);
    // The first of the player's four edge middles that the camera sees within its radius.
    bool seesPlayer(QM::PhysicsWorld* world, QM::Vec2 head, float sightRadius, const QM::Rect& playerRect) const;
    // Turns the head towards the player's centre and fires when the camera may.
    void aimAndShoot(QM::PhysicsWorld* world, EnemyRecord& record, QM::Vec2 head, QM::Vec2 target);
    // Counts the player's shots (playerShots) within reach px of the head (half its width); a
    // camera goes down once.
    void takeHits(EnemyRecord& record, QM::Vec2 head, float reach);

    // A player's shot in flight and its centre, world px, as this update found it.
    struct ShotPlace {
        QM::Projectile* shot;
        QM::Vec2 position;
    };
    // The update's player shots, in firing order; kept between updates for its capacity.
    std::vector<ShotPlace> playerShots;
};
