#include "actors/Lights.h"

#include <string>

#include <allegro5/allegro.h>

#include "QMALengine/GUISystem.h"
#include "QMALengine/LightSystem.h"

Lights::Lights(const QM::Services& services)
    : LevelModule(services), lightSystem(services.lights)
{
}

Lights::~Lights() = default;

void Lights::add(QM::Vec2 position, const QM::Color& colour, float intensity, float hardness, float delayOn,
                 float delayOff, float delaySpeed, bool delayFirstOn)
{
    const std::string key = std::to_string(nextKey);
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
    lightSystem->clear();
    records.clear();
    selected = 0;
    nextKey = 0;
    showInfo = true;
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
    add(light->position, light->colour, light->intensity, light->hardness, light->delayOn, light->delayOff,
        light->delaySpeed, light->delayFirstOn);
    return true;
}

void Lights::updateStores()
{
    gui->update();
    lightSystem->uploadUniforms();
}
