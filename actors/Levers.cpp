/*
 * Keeps the level's levers as records tied by key to sprites in the module's own store. add makes
 * the sprite and then the record, clear destroys both, collect turns them into level items, and
 * apply turns items back into levers. Keys are decimal strings of a counter that only add raises
 * and only clear resets, so the store and the records stay in step.
 */
#include "actors/Levers.h"

#include <string>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "level/LevelLimits.h"
#include "QMALengine/ExtBitmap.h"

namespace {

const char* const sheetKey = "lever";

} // namespace

Levers::Levers(const QM::Services& services)
    : RecordTab(services),
      sprites(std::make_unique<QM::ExtBitmapManager>(renderContext)),
      animations(std::make_unique<QM::AnimationManager>(renderContext))
{
}

Levers::~Levers() = default;

void Levers::add(QM::Vec2 topLeft, float angle, float delay)
{
    // The sheet is read from disk once, by the first lever; every lever has frames of its own
    // over those pixels, which it only draws.
    if (!animations->animations.contains(sheetKey))
        animations->load("Resources/Images/Ingame/lever.png", 5, 1, sheetKey);
    // The counter gives the key: the third lever after a clear gets "2". The counter is raised
    // only after the record is stored.
    const std::string key = std::to_string(nextKey);
    sprites->createAnimated(animations->share(*animations->get(sheetKey)), QM::Rect(topLeft.x, topLeft.y, 90.0f, 150.0f),
                            key, false);
    sprites->get(key)->angle = angle;
    LeverRecord record;
    record.key = key;
    record.delay = delay;
    records.push_back(record);
    ++nextKey;
}

void Levers::clear()
{
    // Sprites go first, since once the records are cleared their keys are lost.
    for (const LeverRecord& record : records)
        sprites->destroy(record.key);
    records.clear();
    leftOutCount = 0;
    limitNotice = false;
    selected = 0;
    nextKey = 0;
}

void Levers::drawObjects() const
{
    for (const LeverRecord& record : records)
        sprites->draw(record.key);
}

void Levers::collect(LevelContents& contents) const
{
    for (const LeverRecord& record : records) {
        const QM::Rect* r = sprites->getRect(record.key);
        contents.levers.push_back(LeverItem{QM::Vec2(r->x, r->y), sprites->getAngle(record.key), record.delay});
    }
}

Levers::Bound Levers::bound() const { return {LevelLimits::maxLevers, "lever", "levers", "lever_limit"}; }

bool Levers::apply(const LevelItem& item)
{
    const auto* lever = std::get_if<LeverItem>(&item);
    if (!lever)
        return false;
    // A lever item is answered true even when leavesOut() keeps it from being added; only other
    // kinds of item give false.
    if (leavesOut())
        return true;
    add(lever->topLeft, lever->angle, lever->delay);
    return true;
}

void Levers::updateStores()
{
    sprites->update();
    gui->update();
}
