/*
 * Keeps the level's lights in the scene's light system, with one record per light holding its
 * blinking; the two are tied by a decimal key from a counter. collect reads place, colour,
 * intensity and hardness back from the light system and the blinking from the record. apply feeds
 * level items through add and counts those that do not fit.
 */
#include "actors/Lights.h"

#include <string>

#include <allegro5/allegro.h>

#include "QMALengine/GUISystem.h"
#include "QMALengine/LightSystem.h"
#include "QMALengine/Log.h"

Lights::Lights(const QM::Services& services)
    : RecordTab(services), lightSystem(services.lights)
{
}

Lights::~Lights() = default;

void Lights::add(QM::Vec2 position, const QM::Color& colour, float intensity, float hardness, float delayOn,
                 float delayOff, float delaySpeed, bool delayFirstOn)
{
    const std::string key = std::to_string(nextKey);
    // A refused light leaves no record and does not raise the counter, so the next try reuses the
    // key.
    if (!lightSystem->addLight(key, position, colour, intensity, hardness))
        return;
    LightRecord record;
    record.key = key;
    record.delayOn = delayOn;
    record.delayOff = delayOff;
    record.delaySpeed = delaySpeed;
    record.delayFirstOn = delayFirstOn;
    records.push_back(record);
    ++nextKey;
}

void Lights::clear()
{
    // Empties the whole light system, not only the keys of these records.
    lightSystem->clear();
    records.clear();
    selected = 0;
    nextKey = 0;
    showInfo = true;
    leftOutCount = 0;
    limitNotice = false;
    if (form.isBuilt())
        gui->setButtonText("show_circles", "HIDE INFO", 1);
}

void Lights::useShader() const { al_use_shader(lightSystem->shader); }

void Lights::collect(LevelContents& contents) const
{
    for (const LightRecord& record : records) {
        LightItem l;
        l.position = lightSystem->getPosition(record.key);
        l.colour = lightSystem->getColor(record.key);
        l.intensity = lightSystem->getIntensity(record.key);
        l.hardness = lightSystem->getHardness(record.key);
        l.delayOn = record.delayOn;
        l.delayOff = record.delayOff;
        l.delaySpeed = record.delaySpeed;
        l.delayFirstOn = record.delayFirstOn;
        contents.lights.push_back(l);
    }
}

bool Lights::apply(const LevelItem& item)
{
    const auto* light = std::get_if<LightItem>(&item);
    if (!light)
        return false;
    // Past the limit the rest of the map's lights are left out (a save drops them), reported once
    // and counted.
    if (leftOutCount > 0) {
        ++leftOutCount;
        return true;
    }
    const std::size_t before = records.size();
    add(light->position, light->colour, light->intensity, light->hardness, light->delayOn, light->delayOff,
        light->delaySpeed, light->delayFirstOn);
    if (records.size() == before) {
        ++leftOutCount;
        QM::logError("The level has more lights than the " + std::to_string(QM::LightSystem::maxLights) +
                     " that can shine; the rest are left out");
    }
    return true;
}

Lights::Bound Lights::bound() const { return {QM::LightSystem::maxLights, "light", "lights", "light_limit"}; }

void Lights::updateStores() { gui->update(); }

// Both the switch and at least one light are needed.
bool Lights::lit() const { return lightSystem->lightsOn && !lightSystem->lights.empty(); }
