#include "props/Backgrounds.h"

#include "QMALengine/Bitmap.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"

Backgrounds::Backgrounds(QM::RenderContext* renderContext, QM::Input* input, QM::Camera* camera,
                         QM::FontManager* fonts, QM::BitmapManager* bitmaps)
    : renderContext(renderContext),
      input(input),
      camera(camera),
      fonts(fonts),
      bitmaps(bitmaps),
      sprites(std::make_unique<QM::ExtBitmapManager>(renderContext)),
      gui(std::make_unique<QM::GUISystem>(input, renderContext, fonts))
{
}

Backgrounds::~Backgrounds() = default;

void Backgrounds::add(std::unique_ptr<QM::Bitmap> image, const QM::Rect& rect, float angle)
{
    const std::string key = std::to_string(nextKey);
    sprites->create(std::move(image), rect, key, false);
    sprites->get(key)->angle = angle;
    keys.push_back(key);
    ++nextKey;
}

void Backgrounds::clear()
{
    for (const std::string& key : keys)
        sprites->destroy(key);
    keys.clear();
    selected = 0;
    nextKey = 0;
}

bool Backgrounds::hasSelection() const
{
    return !keys.empty() && selected >= 0 && selected < static_cast<int>(keys.size()) &&
           sprites->sprites.contains(keys[static_cast<std::size_t>(selected)]);
}

void Backgrounds::drawObjects() const
{
    for (const std::string& key : keys)
        sprites->draw(key);
}

void Backgrounds::setAllOpaque()
{
    for (const std::string& key : keys)
        sprites->fadeTo(key, 1.0f, 0.05f, false, true, 0);
}

void Backgrounds::setAllFaded()
{
    for (const std::string& key : keys)
        sprites->fadeTo(key, 0.4f, 0.05f, false, true, 0);
}
