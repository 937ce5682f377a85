#include "actors/Lights.h"

#include <string>

#include <allegro5/allegro.h>

#include "QMALengine/GUISystem.h"
#include "QMALengine/LightSystem.h"

Lights::Lights(QM::Display* display, QM::RenderContext* renderContext, QM::Input* input, QM::Camera* camera,
               QM::FontManager* fonts, QM::BitmapManager* bitmaps)
    : display(display),
      renderContext(renderContext),
      input(input),
      camera(camera),
      fonts(fonts),
      bitmaps(bitmaps),
      lightSystem(std::make_unique<QM::LightSystem>(renderContext)),
      gui(std::make_unique<QM::GUISystem>(input, renderContext, fonts))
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
