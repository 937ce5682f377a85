#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "actors/NPCRecord.h"
#include "level/LevelModule.h"

namespace QM {
class AnimationManager;
class ExtBitmapManager;
} // namespace QM

// The level's NPCs: decorative 200 x 300 px figures in one of four looks. They have sprites only
// while a level runs; the records are their whole lasting state.
class NPCs : public LevelModule {
public:
    explicit NPCs(const QM::Services& services);
    ~NPCs() override;

    // Empties the list; the key counter goes on counting across maps.
    void clear() override;
    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
    void drawRun() const override;
    int drawOrder() const override { return 50; }
    void updateStores() override;

    // type 0 to 3; (x, y) the top-left corner, world px. The selection does not move. The key
    // counter is never reset, so keys go on counting across maps.
    void add(int type, bool invert, float x, float y);
    std::vector<NPCRecord> getRecords() const { return records; }
    bool isEmpty() const override { return records.empty(); }

    // The four looks.
    std::unique_ptr<QM::AnimationManager> animations;
    // One sprite per NPC while a level runs, empty otherwise.
    std::unique_ptr<QM::ExtBitmapManager> sprites;
    std::vector<std::string> typeKeys;
    std::vector<NPCRecord> records;
    // Index into records; equal to (or above) their number when nothing is selected.
    int selected = 0;
    int nextKey = 0;
};
