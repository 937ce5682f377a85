#pragma once

#include <memory>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "actors/LeverRecord.h"
#include "level/LevelModule.h"

namespace QM {
class AnimationManager;
class ExtBitmapManager;
} // namespace QM

// The level's levers: one five-frame sprite each (frame 0 off, frame 4 on), 90 x 150 px, made
// not centred, in the module's own sprite store.
class Levers : public LevelModule {
public:
    explicit Levers(const QM::Services& services);
    ~Levers() override;

    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
    // Every lever off, showing frame 0.
    void startRun() override;
    // The gate waits for every lever to be on.
    bool allowsGateOpen() const override;
    void drawRun() const override { drawObjects(); }
    int drawOrder() const override { return 20; }
    void updateStores() override;

    // topLeft in world px, angle in rad, delay in s. The selection does not move.
    void add(QM::Vec2 topLeft, float angle, float delay);
    // Removes every lever; keys start again from "0".
    void clear() override;
    std::vector<LeverRecord> getRecords() const { return records; }
    bool isEmpty() const override { return records.empty(); }
    // In record order: the first lever lies lowest.
    void drawObjects() const;
    // Every lever fades to full opacity at 0.05 per update.
    void setAllOpaque();

    std::unique_ptr<QM::ExtBitmapManager> sprites;
    // Holds the lever sheet only while a lever is being added.
    std::unique_ptr<QM::AnimationManager> animations;
    std::vector<LeverRecord> records;
    // Index into records; equal to their number when nothing is selected.
    int selected = 0;
    // Names new levers; only clear sets it back.
    int nextKey = 0;
    bool rotating = false;
};
