#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "actors/DialogRecord.h"
#include "level/LevelModule.h"

namespace QM {
class DialogSystem;
} // namespace QM

// The level's dialogs: trigger areas in the world, each opening a card of the module's own card
// system once per run. A dialog has no sprite.
class Dialogs : public LevelModule {
public:
    explicit Dialogs(const QM::Services& services);
    ~Dialogs() override;

    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
    // The cards opened in a run are gone when it ends.
    void stopRun() override;
    void updateStores() override;

    // Sizes are font size indices (points / 3); delay in s; triggerArea in world px with (x, y)
    // its top-left corner. The selection does not move.
    void add(int titleSize, int textSize, const std::string& title, const std::string& text, float delay,
             const QM::Rect& triggerArea);
    // Removes every dialog; keys start again from "0". No card is touched.
    void clear() override;
    std::vector<DialogRecord> getRecords() const { return records; }
    bool isEmpty() const override { return records.empty(); }

    std::unique_ptr<QM::DialogSystem> dialogSystem;
    std::vector<DialogRecord> records;
    // Index into records; equal to their number when nothing is selected.
    int selected = 0;
    // Names new dialogs; only clear sets it back.
    int nextKey = 0;
    bool resizing = false;
    // Which field the editor's text viewer edits.
    bool textViewerTarget = false;
};
