/*
 * Keeps the boxes, or the discs when round is set, of a level: each is a sprite in the shared
 * store keyed by a counter, plus a BoxRecord in records holding its physics settings and delay
 * state. add, apply and duplicateSelected create records; collect writes them back to level
 * contents; placeRefusal and newObjectRefusal check the buildable range and the bound on moving
 * width. For a run, createBodies builds a body under bodyKey for each record, startRun arms the
 * touch delays, update counts them down after a touch and crumbles the body, drawRun draws the
 * bodies still in the world, and stopRun destroys the rest.
 */
#include "props/PropModule.h"

#include <variant>

#include <box2d/box2d.h>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/Bitmap.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Circle.h"
#include "QMALengine/ExtBitmap.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/PhysicsLimits.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/SoundManager.h"
#include "QMALengine/Utilities.h"
#include "level/LeftOutNotice.h"
#include "level/LevelLimits.h"
#include "level/RunRules.h"
#include "props/PropRanges.h"
#include "props/TouchDelay.h"

namespace {

// The picture an object shows now: its frame while animated, else its image.
const QM::Bitmap* currentImage(const QM::ExtBitmapManager& store, const std::string& key)
{
    const QM::ExtBitmap* sprite = store.get(key);
    // An animated sprite whose frame index is outside its frames yields null, and drawRun then
    // skips it.
    if (sprite->animated) {
        const std::vector<QM::Bitmap*> frames = store.getFrames(key);
        if (sprite->frame >= 0 && sprite->frame < static_cast<int>(frames.size()))
            return frames[static_cast<std::size_t>(sprite->frame)];
        return nullptr;
    }
    return sprite->bitmap.get();
}

} // namespace

// round selects the folder, the count bound and the names used in notices.
PropModule::PropModule(const QM::Services& services, bool round)
    : ImageObjects(services, round ? "Editor/Circles/" : "Editor/Boxes/",
                   round ? Bound{LevelLimits::maxCircles, "circles", "disc", "discs"}
                         : Bound{LevelLimits::maxBoxes, "boxes", "box", "boxes"}),
      round(round)
{
}

PropModule::~PropModule() = default;

void PropModule::add(std::unique_ptr<QM::Bitmap> image, bool isDynamic, const QM::Rect& rect, float angle,
                     float density, float friction, bool rotationFix, float delay)
{
    // Keys come from nextKey and do not repeat until clear, which destroys every sprite before
    // resetting the counter to 0.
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
    // Every sprite is destroyed before the records are dropped; otherwise their keys would be lost
    // while the sprites stayed in the store.
    for (const BoxRecord& record : records)
        sprites->destroy(record.key);
    records.clear();
    selected = 0;
    nextKey = 0;
    resetBound();
}

void PropModule::collect(LevelContents& contents) const
{
    for (const BoxRecord& record : records) {
        PropItem p;
        p.path = sprites->getPath(record.key);
        p.isDynamic = record.isDynamic;
        p.rect = *sprites->getRect(record.key);
        p.angle = sprites->getAngle(record.key);
        p.density = record.density;
        p.friction = record.friction;
        p.rotationFix = record.rotationFix;
        p.delay = record.delay;
        // round decides which list of the contents receives every record, in record order, with
        // the current rect and angle read from the sprite.
        if (round)
            contents.circles.push_back(CircleItem{p});
        else
            contents.boxes.push_back(BoxItem{p});
    }
}

// Returns false for an item of the other kind; true means the item was taken, even when it was
// left out at the bound or its picture could not be read.
bool PropModule::apply(const LevelItem& item)
{
    const PropItem* p = nullptr;
    if (round) {
        if (const auto* circle = std::get_if<CircleItem>(&item))
            p = &circle->prop;
    } else if (const auto* box = std::get_if<BoxItem>(&item)) {
        p = &box->prop;
    }
    if (!p)
        return false;
    if (leftOutAtBound())
        return true;
    // One picture per file, shared by every object showing it (none draws into it); the record
    // keeps the path. A picture that cannot be read adds nothing, and the reader counts the level
    // as wrong data.
    std::unique_ptr<QM::Bitmap> picture = bitmaps->tryShare(p->path);
    if (!picture)
        return true;
    add(std::move(picture), p->isDynamic, p->rect, p->angle, p->density, p->friction, p->rotationFix, p->delay);
    return true;
}

int PropModule::notBuiltAtLimit() const { return (round ? physics->circlesLeftOut : physics->squaresLeftOut).pastCount; }

std::vector<std::string> PropModule::leftOutWhy() const
{
    return LeftOutNotice::bodyReasons(round ? physics->circlesLeftOut : physics->squaresLeftOut, bound.one, bound.many);
}

float PropModule::movingWidth() const
{
    // The sum runs in double over moving objects only, and is narrowed once at the end.
    double width = 0.0;
    for (const BoxRecord& record : records)
        if (record.isDynamic)
            width += PropRanges::movingWidth(*sprites->getRect(record.key), round);
    return static_cast<float>(width);
}

bool PropModule::passesMovingWidth(float added) const
{
    // True means the added width would take the level past the limit: with a level width of 900
    // and a limit of 1000, adding 150 returns true.
    return static_cast<double>(levelMovingWidth()) + added > QM::PhysicsLimits::maxMovingWidth;
}

std::string PropModule::newObjectRefusal(const QM::Rect& rect, bool isDynamic) const
{
    // The place is checked before the width, and only a moving object counts toward the width.
    if (!PropRanges::placeBuilds(rect, round))
        return PropRanges::positionNotice();
    if (isDynamic && passesMovingWidth(PropRanges::movingWidth(rect, round)))
        return PropRanges::movingWidthNotice();
    return "";
}

std::string PropModule::placeRefusal(const QM::Rect& old, const QM::Rect& proposed, bool sized) const
{
    if (!PropRanges::placeBuilds(proposed, round))
        return sized ? PropRanges::sizeNotice() : PropRanges::positionNotice();
    // A static object has no width bound, so any buildable place is allowed.
    if (!records[static_cast<std::size_t>(selected)].isDynamic)
        return "";
    // Only growing is refused: a level read past the bound may still be made smaller.
    const float before = PropRanges::movingWidth(old, round), after = PropRanges::movingWidth(proposed, round);
    if (after > before && passesMovingWidth(after - before))
        return PropRanges::movingWidthNotice();
    return "";
}

void PropModule::createBodies()
{
    for (const BoxRecord& record : records) {
        const QM::Rect r = *sprites->getRect(record.key);
        const float angle = sprites->getAngle(record.key);
        // Bodies are placed by their centre, while sprite rects hold the top-left corner.
        const QM::Vec2 centre(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
        const std::string key = bodyKey(record.key);
        if (round) {
            // A disc's radius is half its width; its height is not used.
            if (record.isDynamic)
                physics->createDynamicCircle(centre, r.w * 0.5f, angle, record.rotationFix, key, record.density,
                                             record.friction);
            else
                physics->createStaticCircle(centre, r.w * 0.5f, angle, key);
        } else {
            const QM::Vec2 half(r.w * 0.5f, r.h * 0.5f);
            if (record.isDynamic)
                physics->createDynamicSquare(centre, half, angle, record.rotationFix, key, record.density,
                                             record.friction);
            else
                physics->createStaticSquare(centre, half, angle, key);
        }
    }
}

void PropModule::startRun()
{
    for (BoxRecord& record : records) {
        // Only records with a delay are armed; update skips every other record.
        if (!TouchDelay::isOn(record.delay))
            continue;
        record.touched = false;
        record.destroyed = false;
        // The delay in seconds becomes a count of run ticks.
        record.delayFrames = QM::secondsToTicks(record.delay, run::ticksPerSecond);
    }
    setAllOpaque();
}

void PropModule::stopRun()
{
    // Only bodies still in the world are destroyed; crumbled ones are already gone.
    for (const BoxRecord& record : records) {
        const std::string key = bodyKey(record.key);
        if (round && physics->findCircle(key))
            physics->destroyCircle(key);
        else if (!round && physics->findSquare(key))
            physics->destroySquare(key);
    }
}

PropModule::BodyView PropModule::findBody(QM::PhysicsWorld* world, const std::string& key) const
{
    if (round) {
        if (const QM::Circle* circle = world->findCircle(key))
            return BodyView{circle->body, circle->radius, circle->radius};
    } else if (const QM::Square* square = world->findSquare(key)) {
        return BodyView{square->body, square->halfWidth, square->halfHeight};
    }
    return BodyView{};
}

void PropModule::update(QM::PhysicsWorld* world)
{
    // Only the player and the shots set a count going: ground, boxes and discs never do.
    const auto touchers = {QM::PhysicsWorld::kindPlayer, QM::PhysicsWorld::kindPlayerShot,
                           QM::PhysicsWorld::kindCameraShot};
    for (BoxRecord& record : records) {
        if (!TouchDelay::isOn(record.delay) || record.destroyed)
            continue;
        if (!record.touched) {
            const b2Body* body = findBody(world, bodyKey(record.key)).body;
            if (!body || !QM::PhysicsWorld::isTouchedByKind(body, touchers))
                continue;
            // The tick of the touch counts as the first of the delay.
            record.touched = true;
        }
        // Example with delayFrames 3: the touch tick and the next three take it to -1, and the
        // fifth tick crumbles the body.
        if (record.delayFrames >= 0) {
            --record.delayFrames;
            continue;
        }
        crumble(world, record);
    }
}

void PropModule::crumble(QM::PhysicsWorld* world, BoxRecord& record)
{
    const std::string key = bodyKey(record.key);
    const BodyView view = findBody(world, key);
    // Its body left the world while the delay ran: nothing is left to crumble in this run.
    if (!view.body) {
        record.destroyed = true;
        return;
    }
    // The effect covers the body's own unturned extent (world px) and turns with it.
    const b2Vec2 p = view.body->GetPosition();
    const float hw = view.halfWidth;
    const float hh = view.halfHeight;
    // Body positions are in metres, multiplied by 100 for world px: p=(2, 1), hw=0.5 and hh=0.25
    // give the rect (150, 75, 100, 50), centred on the body and turned by its angle.
    services.animations->play("block",
                              QM::Rect(p.x * 100.0f - hw * 100.0f, p.y * 100.0f - hh * 100.0f, hw * 200.0f,
                                       hh * 200.0f),
                              false, QM::Vec2(0.5f, 0.5f), 4.0, view.body->GetAngle());
    if (round)
        world->destroyCircle(key);
    else
        world->destroySquare(key);
    // Marking the record destroyed stops update from visiting it again in this run.
    record.destroyed = true;
    sounds->playSound("destroy_block");
}

void PropModule::drawRun() const
{
    for (const BoxRecord& record : records) {
        const QM::Bitmap* image = currentImage(*sprites, record.key);
        if (!image)
            continue;
        const std::string key = bodyKey(record.key);
        // Discs are drawn through the found body, squares by key; a record whose body is gone is
        // not drawn.
        if (round) {
            if (const QM::Circle* body = physics->findCircle(key))
                physics->drawCircle(body, image);
        } else if (physics->findSquare(key)) {
            physics->drawSquare(key, image);
        }
    }
}

void PropModule::updateStores()
{
    sprites->update();
    gui->update();
}

void PropModule::drawObjects() const
{
    for (const BoxRecord& record : records)
        sprites->draw(record.key);
}

void PropModule::duplicateSelected()
{
    // At the count bound refusedAtBound shows the count notice and nothing is copied.
    if (!hasSelection() || refusedAtBound())
        return;
    QM::ExtBitmap* sprite = sprites->get(keyAt(selected));
    const QM::Rect& r = *sprite->bitmap->destination;
    // The record is copied by value because add appends to records, which may reallocate the
    // vector.
    const BoxRecord record = records[static_cast<std::size_t>(selected)];
    const QM::Vec2 m = mouseInWorld();
    // The copy is centred on the mouse and keeps the original's size.
    const QM::Rect copy(m.x - r.w * 0.5f, m.y - r.h * 0.5f, r.w, r.h);
    if (const std::string why = newObjectRefusal(copy, record.isDynamic); !why.empty()) {
        refuse(why);
        return;
    }
    // The copy shows the same pixels: nothing draws into them.
    add(sprite->bitmap->share(), record.isDynamic, copy, sprite->angle, record.density, record.friction,
        record.rotationFix, record.delay);
    // The new last object is faded like an unselected one; the selection stays on the original.
    fadeObject(objectCount() - 1, 0.4f);
}
