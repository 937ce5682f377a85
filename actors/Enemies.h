#pragma once

#include <memory>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "actors/EnemyRecord.h"
#include "level/LevelModule.h"

namespace QM {
class AnimationManager;
class ExtBitmapManager;
} // namespace QM

// The level's security cameras: a head sprite (120 x 60 px) on a holder sprite (100 x 140 px),
// both centred on the camera's position, in the module's own sprite store.
class Enemies : public LevelModule {
public:
    explicit Enemies(const QM::Services& services);
    ~Enemies() override;

    bool isEmpty() const override { return records.empty(); }
    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
    // Every camera up again with 5 hit points, its head where the editor left it.
    void startRun() override;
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
    std::vector<EnemyRecord> getRecords() const { return records; }
    // Holder, then head, of every camera that still has hit points, in record order.
    void drawObjects() const;
    // Every head and holder fades to full opacity at 0.05 per update.
    void setAllOpaque();

    // A head looking more than a quarter turn away from +x is shown upside down.
    static bool headFlipped(float headAngle);

    QM::AnimationManager* animations;
    std::unique_ptr<QM::ExtBitmapManager> sprites;
    std::vector<EnemyRecord> records;
    // Index into records; equal to their number when nothing is selected.
    int selected = 0;
    // Names new cameras; only clear sets it back.
    int nextKey = 0;
    bool rotatingHead = false;
    bool rotatingHolder = false;
    bool resizingSight = false;
};
