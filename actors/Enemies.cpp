/*
 * Builds, stores and removes the level's security cameras. Each camera is two sprites in the
 * module's own store, a head and a holder, plus an EnemyRecord that keeps their keys and the sight
 * radius. add creates both sprites and appends the record, and clear destroys them all and resets
 * the tab's counters. collect reads the sprites' positions and angles back into the level
 * contents, and apply turns loaded camera items into cameras through add. Drawing skips any camera
 * whose hit points have run out.
 */
#include "actors/Enemies.h"

#include <string>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "level/LevelLimits.h"

Enemies::Enemies(const QM::Services& services)
    : RecordTab(services), animations(services.animations),
      sprites(std::make_unique<QM::ExtBitmapManager>(renderContext))
{
}

Enemies::~Enemies() = default;

// The bound is compared on both sides: 2.0 and -1.6 give true, 1.0 and -1.5 give false.
bool Enemies::headFlipped(float headAngle)
{
    // Compared in double precision with this exact bound.
    const double a = headAngle;
    return a > 1.57079632679485 || a < -1.57079632679485;
}

void Enemies::add(QM::Vec2 position, float headAngle, float holderAngle, float sightRadius)
{
    // Keys come from a counter that only clear resets, so nextKey 3 gives "3c" and "3h", and
    // removing a camera never lets a later one reuse its keys.
    const std::string headKey = std::to_string(nextKey) + "c";
    const std::string holderKey = std::to_string(nextKey) + "h";
    // Every camera only draws the same two pictures: read once, shared by all.
    sprites->create(bitmaps->share("Resources/Images/Ingame/Enemy/camera.png"),
                    QM::Rect(position.x, position.y, 120.0f, 60.0f), headKey, true);
    sprites->create(bitmaps->share("Resources/Images/Ingame/Enemy/camera_holder.png"),
                    QM::Rect(position.x, position.y, 100.0f, 140.0f), holderKey, true);

    QM::ExtBitmap* head = sprites->get(headKey);
    QM::ExtBitmap* holder = sprites->get(holderKey);
    // The pivots set the centre that the angles turn about.
    head->pivot = QM::Vec2(0.5f, 0.5f);
    // 85 % down the holder image lies on the head's centre.
    holder->pivot = QM::Vec2(0.5f, 0.85f);
    head->angle = headAngle;
    holder->angle = holderAngle;
    sprites->setFlip(headKey, false, headFlipped(headAngle));

    // Records stay in the order the cameras were added, and the editor's indices refer to that
    // order.
    records.emplace_back(headKey, holderKey, sightRadius);
    ++nextKey;
}

void Enemies::clear()
{
    for (const EnemyRecord& record : records) {
        sprites->destroy(record.headKey);
        sprites->destroy(record.holderKey);
    }
    records.clear();
    leftOutCount = 0;
    limitNotice = false;
    selected = 0;
    nextKey = 0;
}

void Enemies::drawObjects() const
{
    for (const EnemyRecord& record : records) {
        if (record.hitPoints <= 0)
            continue;
        sprites->draw(record.holderKey);
        sprites->draw(record.headKey);
    }
}

void Enemies::collect(LevelContents& contents) const
{
    for (const EnemyRecord& record : records) {
        const QM::Rect* head = sprites->getRect(record.headKey);
        EnemyItem e;
        e.position = QM::Vec2(head->x, head->y);
        e.headAngle = sprites->getAngle(record.headKey);
        e.holderAngle = sprites->getAngle(record.holderKey);
        e.sightRadius = record.sightRadius;
        contents.enemies.push_back(e);
    }
}

Enemies::Bound Enemies::bound() const { return {LevelLimits::maxCameras, "camera", "cameras", "camera_limit"}; }

bool Enemies::apply(const LevelItem& item)
{
    const auto* camera = std::get_if<EnemyItem>(&item);
    if (!camera)
        return false;
    // When the bound leaves this camera out, the item still counts as handled, so nothing else
    // takes it.
    if (leavesOut())
        return true;
    add(camera->position, camera->headAngle, camera->holderAngle, camera->sightRadius);
    return true;
}

void Enemies::updateStores()
{
    // Both stores are advanced each update.
    gui->update();
    sprites->update();
}
