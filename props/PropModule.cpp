#include "props/PropModule.h"

#include "QMALengine/Bitmap.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"

PropModule::PropModule(QM::RenderContext* renderContext, QM::Input* input, QM::Camera* camera, QM::FontManager* fonts,
                       QM::BitmapManager* bitmaps, QM::AnimationManager* animations, QM::SoundManager* sounds)
    : renderContext(renderContext),
      input(input),
      camera(camera),
      fonts(fonts),
      bitmaps(bitmaps),
      animations(animations),
      sounds(sounds),
      sprites(std::make_unique<QM::ExtBitmapManager>(renderContext)),
      gui(std::make_unique<QM::GUISystem>(input, renderContext, fonts))
{
}

PropModule::~PropModule() = default;

void PropModule::add(std::unique_ptr<QM::Bitmap> image, bool isDynamic, const QM::Rect& rect, float angle,
                     float density, float friction, bool rotationFix, float delay)
{
    const std::string key = std::to_string(nextKey);
    sprites->create(std::move(image), rect, key, false);
    sprites->get(key)->angle = angle;
    BoxRecord record;
    record.key = key;
    record.isDynamic = isDynamic;
    record.rotationFix = rotationFix;
    record.density = density;
    record.friction = friction;
    record.delay = delay;
    records.push_back(record);
    ++nextKey;
}

void PropModule::clear()
{
    for (const BoxRecord& record : records)
        sprites->destroy(record.key);
    records.clear();
    selected = 0;
    nextKey = 0;
}

bool PropModule::hasSelection() const
{
    return !records.empty() && selected >= 0 && selected < static_cast<int>(records.size()) &&
           sprites->sprites.contains(records[static_cast<std::size_t>(selected)].key);
}

void PropModule::drawObjects() const
{
    for (const BoxRecord& record : records)
        sprites->draw(record.key);
}

void PropModule::setAllOpaque()
{
    for (const BoxRecord& record : records)
        sprites->fadeTo(record.key, 1.0f, 0.05f, false, true, 0);
}
