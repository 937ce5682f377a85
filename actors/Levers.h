#pragma once

#include <memory>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "actors/LeverRecord.h"
#include "actors/RecordTab.h"

namespace QM {
class AnimationManager;
class ExtBitmapManager;
} // namespace QM

// The level's levers: one five-frame sprite each (frame 0 off, frame 4 on), 90 x 150 px, made
// not centred, in the module's own sprite store.
class Levers : public RecordTab<LeverRecord> {
public:
    explicit Levers(const QM::Services& services);
    ~Levers() override;

    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
    // Every lever off, showing frame 0.
    void startRun() override;
    // Every lever shows frame 0; the on flags stay as the run left them.
    void stopRun() override;
    void runTick(const RunTick& tick) override;
    // After the cameras and dialogs, before the lights.
    int tickOrder() const override { return 30; }
    // The gate waits for every lever to be on.
    bool allowsGateOpen() const override;
    void drawRun() const override { drawObjects(); }
    int drawOrder() const override { return 20; }
    void updateStores() override;

    // topLeft in world px, angle in rad, delay in s. The selection does not move.
    void add(QM::Vec2 topLeft, float angle, float delay);
    // Removes every lever; keys start again from "0".
    void clear() override;
    // In record order: the first lever lies lowest.
    void drawObjects() const;
    // One update of play. usePressed (E this update) switches on every lever whose unturned
    // rectangle touches playerRect ((x, y) the top-left corner, world px); a lever with a delay
    // switches itself off that many seconds after its last use.
    void update(bool usePressed, const QM::Rect& playerRect);

    std::unique_ptr<QM::ExtBitmapManager> sprites;
    // The lever sheet, read when the first lever is added and kept for the module's life; the
    // levers' sprites share its pixels.
    std::unique_ptr<QM::AnimationManager> animations;
    bool rotating = false;

    // The lever tab of the editor (LeversPanel.cpp): the top-left corner is what a drag moves, the
    // position inputs show and C centres the view on; stepping through the levers centres it on
    // the lever's middle. One handle turns the lever; its size is fixed.
    void buildPanel(float* focus, const QM::Rect& panel) override;
    void drawHandles(QM::Vec2 handleSize) const override;

protected:
    Bound bound() const override;
    bool objectExists(int index) const override;
    QM::Vec2 anchor(int index) const override;
    void moveAnchor(int index, QM::Vec2 p) override;
    QM::Vec2 focusPoint(int index, Focus why) const override;
    bool picks(int index, QM::Vec2 m) const override;
    bool grabHandle(QM::Vec2 m, QM::Vec2 handleSize) override;
    void releaseHandles() override { rotating = false; }
    void dragHandle(QM::Vec2 m) override;
    void fade(int index, float alpha) override;
    void destroyObject(int index) override;
    void addDefault(QM::Vec2 p) override;
    void addCopy(int index, QM::Vec2 m) override;
    void showValues() override;

private:
    // The lever's middle and its turn handle, world px.
    QM::Vec2 centre(int index) const;
    QM::Vec2 turnHandle() const;
    // "delay_use": a typed delay below 0 becomes 1 s, anything else no delay.
    void toggleDelay();
    // The frame shown while no frame animation runs, and shown at once if none does.
    void setRestFrame(const std::string& key, int frame);
};
