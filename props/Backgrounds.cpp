#include "props/Backgrounds.h"

#include "QMALengine/Bitmap.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/BitmapManager.h"

Backgrounds::Backgrounds(const QM::Services& services)
    : LevelModule(services), sprites(std::make_unique<QM::ExtBitmapManager>(renderContext))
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

void Backgrounds::collect(LevelContents& contents) const
{
    for (const std::string& key : keys) {
        BackgroundItem b;
        b.path = sprites->getPath(key);
        b.rect = *sprites->getRect(key);
        b.angle = sprites->getAngle(key);
        contents.backgrounds.push_back(b);
    }
}

bool Backgrounds::apply(const LevelItem& item)
{
    const auto* background = std::get_if<BackgroundItem>(&item);
    if (!background)
        return false;
    // One picture per file, shared by every background showing it; the record keeps the path. A
    // picture that cannot be read adds nothing, and the reader counts the level as wrong data.
    std::unique_ptr<QM::Bitmap> picture = bitmaps->tryShare(background->path);
    if (!picture)
        return true;
    add(std::move(picture), background->rect, background->angle);
    return true;
}

void Backgrounds::updateStores()
{
    sprites->update();
    gui->update();
}
