#include "actors/Levers.h"

#include <string>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"

Levers::Levers(QM::RenderContext* renderContext, QM::Input* input, QM::Camera* camera, QM::FontManager* fonts,
               QM::BitmapManager* bitmaps)
    : renderContext(renderContext),
      input(input),
      camera(camera),
      fonts(fonts),
      bitmaps(bitmaps),
      sprites(std::make_unique<QM::ExtBitmapManager>(renderContext)),
      animations(std::make_unique<QM::AnimationManager>(renderContext)),
      gui(std::make_unique<QM::GUISystem>(input, renderContext, fonts))
{
}

Levers::~Levers() = default;

void Levers::add(QM::Vec2 topLeft, float angle, float delay)
{
    // The sheet is read again for every lever, so each lever owns its frames.
    animations->load("Resources/Images/Ingame/lever.png", 5, 1, "lever");
    const std::string key = std::to_string(nextKey);
    sprites->createAnimated(animations->clone(*animations->get("lever")), QM::Rect(topLeft.x, topLeft.y, 90.0f, 150.0f),
                            key, false);
    animations->destroy("lever");
    sprites->get(key)->angle = angle;
    LeverRecord record;
    record.key = key;
    record.delay = delay;
    records.push_back(record);
    ++nextKey;
}

void Levers::clear()
{
    for (const LeverRecord& record : records)
        sprites->destroy(record.key);
    records.clear();
    selected = 0;
    nextKey = 0;
}

void Levers::drawObjects() const
{
    for (const LeverRecord& record : records)
        sprites->draw(record.key);
}

void Levers::setAllOpaque()
{
    for (const LeverRecord& record : records)
        sprites->fadeTo(record.key, 1.0f, 0.05f, false, true, 0);
}
