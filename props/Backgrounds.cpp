/*
 * Keeps decorative images as sprites of the module's own store under keys from a counter, and
 * keeps their order of addition in keys, which drawObjects follows so later images cover earlier
 * ones. Images come in through add, from the editor's duplicate or from a loaded level's
 * BackgroundItem in apply, and go back out as items through collect. clear destroys every sprite
 * and resets the counter, selection and bound, so keys restart at "0". updateStores steps both the
 * sprite store and the GUI each update.
 */
#include "props/Backgrounds.h"

#include "QMALengine/Bitmap.h"
#include "QMALengine/ExtBitmap.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/BitmapManager.h"
#include "level/LevelLimits.h"

Backgrounds::Backgrounds(const QM::Services& services)
    : ImageObjects(services, "Editor/Backgrounds/",
                   Bound{LevelLimits::maxBackgrounds, "backgrounds", "background", "backgrounds"})
{
}

Backgrounds::~Backgrounds() = default;

void Backgrounds::add(std::unique_ptr<QM::Bitmap> image, const QM::Rect& rect, float angle)
{
    // Keys come from nextKey and are never reused before clear: with "0", "1", "2" and "1" erased,
    // the next image gets "3", so it cannot clash with a sprite still held.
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
    resetBound();
}

// The editor's draw starts at firstWithinBudget without a run's covers, so past maxViewsDrawn the
// backmost images are skipped and the front layers stay.
void Backgrounds::drawObjects() const { drawFrom(firstWithinBudget(false, nullptr), false); }

void Backgrounds::duplicateSelected()
{
    if (!hasSelection() || refusedAtBound())
        return;
    QM::ExtBitmap* sprite = sprites->get(keyAt(selected));
    const QM::Rect& r = *sprite->bitmap->destination;
    const QM::Vec2 m = mouseInWorld();
    // The copy shows the same pixels: nothing draws into them.
    add(sprite->bitmap->share(), QM::Rect(m.x - r.w * 0.5f, m.y - r.h * 0.5f, r.w, r.h), sprite->angle);
    // The copy is the last entry of keys, so objectCount() - 1 is its index.
    fadeObject(objectCount() - 1, 0.4f);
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
    // Still true: the item belongs to this module even when the bound leaves it out, so no other
    // module should take it.
    if (leftOutAtBound())
        return true;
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
