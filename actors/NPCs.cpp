/*
 * Keeps the level's NPCs as plain records: add appends a record keyed by the counter's current
 * value and then advances the counter, collect writes each record out as a level item, and apply
 * reads NPC items back in. The animation and sprite stores share the render context. A run draws
 * every sprite in the sprite store, and updateStores advances those sprites together with the GUI.
 */
#include "actors/NPCs.h"

#include "QMALengine/AnimationManager.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "level/LevelLimits.h"

NPCs::NPCs(const QM::Services& services)
    : RecordTab(services),
      animations(std::make_unique<QM::AnimationManager>(renderContext)),
      sprites(std::make_unique<QM::ExtBitmapManager>(renderContext))
{
}

NPCs::~NPCs() = default;

void NPCs::add(int type, bool invert, float x, float y)
{
    NPCRecord record;
    record.key = std::to_string(nextKey);
    record.x = x;
    record.y = y;
    record.type = type;
    record.invert = invert;
    records.push_back(record);
    ++nextKey;
}

void NPCs::clear()
{
    records.clear();
    leftOutCount = 0;
    limitNotice = false;
}

void NPCs::collect(LevelContents& contents) const
{
    for (const NPCRecord& record : records)
        contents.npcs.push_back(NPCItem{QM::Vec2(record.x, record.y), record.type, record.invert});
}

NPCs::Bound NPCs::bound() const { return {LevelLimits::maxNPCs, "NPC", "NPCs", "npc_limit"}; }

bool NPCs::apply(const LevelItem& item)
{
    const auto* npc = std::get_if<NPCItem>(&item);
    if (!npc)
        return false;
    // Past the limit, the item counts as handled but is dropped, and leavesOut tallies it.
    if (leavesOut())
        return true;
    add(npc->type, npc->invert, npc->topLeft.x, npc->topLeft.y);
    return true;
}

void NPCs::drawRun() const
{
    for (const std::string& key : sprites->sprites.keys())
        sprites->draw(key);
}

void NPCs::updateStores()
{
    sprites->update();
    gui->update();
}
