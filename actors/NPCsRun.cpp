// The NPCs' looks and their figures in a run.

#include "actors/NPCs.h"

#include <string>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/Log.h"

namespace {

// One frame of every look, world px.
constexpr float frameWidth = 200.0f;
constexpr float frameHeight = 300.0f;
// Each frame shows for 8 + 1 updates (0.15 s).
constexpr int frameDelay = 8;

} // namespace

void NPCs::loadAssets()
{
    typeKeys.clear();
    for (int i = 1; i <= 4; ++i) {
        const std::string key = "npc" + std::to_string(i);
        const std::string path = "Resources/Images/Ingame/NPCs/" + key + ".png";
        bitmaps->loadRegion(path, QM::Rect(0.0f, 0.0f, frameWidth, frameHeight), key);
        animations->load(path, 4, 1, key);
        typeKeys.push_back(key);
    }
    // px, the editor's outline.
    lineWidth = 3.0f;
    records.clear();
}

void NPCs::startRun()
{
    for (const NPCRecord& record : records) {
        if (record.type < 0 || static_cast<std::size_t>(record.type) >= typeKeys.size()) {
            QM::logError("NPC " + record.key + " has no look " + std::to_string(record.type) + "; not shown");
            continue;
        }
        // Each figure plays its own frames over the look's pixels, which it only draws.
        sprites->createAnimatedAt(animations->share(*animations->get(typeKeys[static_cast<std::size_t>(record.type)])),
                                  QM::Vec2(record.x, record.y), record.key);
        if (record.invert)
            sprites->setFlip(record.key, true, false);
        // Frames 0 to 3 there and back for as long as the run lasts (4 is clamped to the last).
        sprites->playFrames(record.key, 0, 4, frameDelay, true, -1);
    }
}

void NPCs::stopRun()
{
    for (const NPCRecord& record : records)
        sprites->destroy(record.key);
}
