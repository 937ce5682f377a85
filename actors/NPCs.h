#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "actors/NPCRecord.h"
#include "actors/RecordTab.h"

namespace QM {
class AnimationManager;
class ExtBitmapManager;
} // namespace QM

// The level's NPCs: decorative 200 x 300 px figures in one of four looks. They have sprites only
// while a level runs; the records are their whole lasting state.
class NPCs : public RecordTab<NPCRecord> {
public:
    explicit NPCs(const QM::Services& services);
    ~NPCs() override;

    // Empties the list; the key counter goes on counting across maps.
    void clear() override;
    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
    // One animated sprite per NPC, each playing its look's four frames back and forth.
    void startRun() override;
    // The run sprites are gone.
    void stopRun() override;
    void drawRun() const override;
    int drawOrder() const override { return 50; }
    void updateStores() override;

    // type 0 to 3; (x, y) the top-left corner, world px. The selection does not move. The key
    // counter is never reset, so keys go on counting across maps.
    void add(int type, bool invert, float x, float y);
    // The four looks: each sheet as the still picture of its first frame in the shared bitmap
    // store and as a four-frame animation in the module's own store; empties the list. Runs and
    // the editor need them, so the game loads them at load (the NPC panel's build may load them
    // again). A missing sheet ends the program.
    void loadAssets();

    // The NPC tab of the editor (NPCsPanel.cpp): NPCs picked and dragged in the view, their look,
    // mirroring and position in the panel; outside a run each shows as its look's first frame.
    void buildPanel(float* focus, const QM::Rect& panel) override;
    void drawEditor() const override { drawObjects(); }
    // Every NPC's still picture, mirrored where set.
    void drawObjects() const;
    // The selected NPC's outline.
    void drawHandles(QM::Vec2 handleSize) const override;
    // The look one step down or up, within the four there are.
    void stepLook(int step);

    // The four looks.
    std::unique_ptr<QM::AnimationManager> animations;
    // One sprite per NPC while a level runs, empty otherwise.
    std::unique_ptr<QM::ExtBitmapManager> sprites;
    std::vector<std::string> typeKeys;

protected:
    Bound bound() const override;
    // The top-left corner.
    QM::Vec2 anchor(int index) const override;
    void moveAnchor(int index, QM::Vec2 p) override;
    // The middle of the figure.
    QM::Vec2 focusPoint(int index, Focus why) const override;
    bool picks(int index, QM::Vec2 m) const override;
    void destroyObject(int index) override;
    void addDefault(QM::Vec2 p) override;
    void addCopy(int index, QM::Vec2 m) override;
    void showValues() override;
};
