/*
 * Loads sprite sheets from files, cuts each into equal frame sub-bitmaps and stores them by key,
 * and hands out copies that either own new pixels (clone) or recut frames over the same sheet
 * pixels (share). play starts a one-shot player holding plain pointers into a stored animation's
 * frames. update advances each player by its speed and removes those that run past either end,
 * firing onEnd. draw shows each player's current frame. Because players borrow frames, destroy and
 * the destructor remove players before the animations they point into.
 */
#include "QMALengine/AnimationManager.h"

#include <algorithm>

#include "QMALengine/Log.h"
#include "QMALengine/Mipmaps.h"

namespace QM {

namespace {

// Wraps a key or path in double quotes for log lines, with no escaping.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

} // namespace

AnimationManager::AnimationManager(RenderContext* renderContext) : renderContext(renderContext) {}

AnimationManager::~AnimationManager()
{
    // Players point into the animations' frames: they go first.
    players.clear();
    animations.clear();
}

void AnimationManager::load(const std::string& path, int columns, int rows, const std::string& key)
{
    // Destroying the old record first also drops any player still showing its frames.
    if (animations.contains(key)) {
        logInfo("Animation with key " + quoted(key) + " remade");
        destroy(key);
    }
    // A file that does not load goes to fatalError.
    ALLEGRO_BITMAP* image = al_load_bitmap(path.c_str());
    if (!image)
        fatalError("Animation bitmap path " + quoted(path) + " not found or initialization failed");
    const float width = static_cast<float>(al_get_bitmap_width(image));
    const float height = static_cast<float>(al_get_bitmap_height(image));
    auto animation = std::make_unique<Animation>();
    animation->sheet = std::make_unique<Bitmap>(image, Rect(0, 0, width, height), Rect(0, 0, width, height), path);
    // Frame size as float: a 256 x 128 sheet with 4 columns and 2 rows gives 64 x 64 frames, while
    // 100 px over 3 columns gives 33.33 px.
    animation->frameWidth = width / static_cast<float>(columns);
    animation->frameHeight = height / static_cast<float>(rows);
    animation->columns = columns;
    animation->rows = rows;
    const float fw = animation->frameWidth, fh = animation->frameHeight;
    // Row-major, so with 4 columns of 64 px, column 2 of row 1 is frame 6, placed at (128, 64).
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const Rect place(static_cast<float>(column) * fw, static_cast<float>(row) * fh, fw, fh);
            // Each frame is an Allegro sub-bitmap over the sheet's pixels; the int casts cut
            // fractional places toward zero, so 33.33 px frames are cut 33 px wide.
            ALLEGRO_BITMAP* sub = al_create_sub_bitmap(image, static_cast<int>(place.x), static_cast<int>(place.y),
                                                       static_cast<int>(place.w), static_cast<int>(place.h));
            // The frame's source is frame-relative and its destination records its place in the
            // sheet, which share uses to recut it; frames carry no path.
            animation->frames.push_back(std::make_unique<Bitmap>(sub, Rect(0, 0, fw, fh), place, ""));
        }
    animations.insert(key, std::move(animation));
}

Animation* AnimationManager::get(const std::string& key) const
{
    // find gives nullptr for an unknown key, which is fatal here.
    Animation* animation = animations.find(key);
    if (!animation)
        fatalError("Animation key " + quoted(key) + " not found");
    return animation;
}

std::unique_ptr<Animation> AnimationManager::clone(const Animation& animation) const
{
    auto copy = std::make_unique<Animation>();
    // Every frame is cloned on its own, so the copy's frames do not depend on either sheet's
    // pixels.
    copy->sheet = animation.sheet->clone();
    for (const std::unique_ptr<Bitmap>& frame : animation.frames)
        copy->frames.push_back(frame->clone());
    copy->frameWidth = animation.frameWidth;
    copy->frameHeight = animation.frameHeight;
    copy->columns = animation.columns;
    copy->rows = animation.rows;
    return copy;
}

std::unique_ptr<Animation> AnimationManager::share(const Animation& animation) const
{
    auto copy = std::make_unique<Animation>();
    // Bitmap::share on the stored sheet turns its image into shared ownership on first use, so the
    // pixels live while either animation's sheet holds them.
    copy->sheet = animation.sheet->share();
    for (const std::unique_ptr<Bitmap>& frame : animation.frames) {
        // Frames are recut from the copy's own sheet record at each stored frame's place, so they
        // stay valid after the stored animation is destroyed.
        const Rect& place = *frame->destination;
        ALLEGRO_BITMAP* sub = al_create_sub_bitmap(copy->sheet->image, static_cast<int>(place.x),
                                                   static_cast<int>(place.y), static_cast<int>(place.w),
                                                   static_cast<int>(place.h));
        copy->frames.push_back(std::make_unique<Bitmap>(sub, *frame->source, place, frame->path));
    }
    copy->frameWidth = animation.frameWidth;
    copy->frameHeight = animation.frameHeight;
    copy->columns = animation.columns;
    copy->rows = animation.rows;
    return copy;
}

void AnimationManager::destroy(std::string key)
{
    Animation* animation = animations.find(key);
    if (!animation) {
        logInfo("Animation with key " + quoted(key) + " not found to destroy");
        return;
    }
    // A player keeps plain pointers to the frames it shows: it cannot outlive them.
    if (!animation->frames.empty()) {
        // Players are matched by their first frame pointer, since play copies a stored animation's
        // frame pointers in order; a player with no frames is never matched.
        const Bitmap* first = animation->frames.front().get();
        players.erase(std::remove_if(players.begin(), players.end(),
                                     [first](const std::unique_ptr<AnimationPlayer>& player) {
                                         return !player->frames.empty() && player->frames.front() == first;
                                     }),
                      players.end());
    }
    // Only once no player points into its frames is the record removed from the store.
    animations.take(key);
}

AnimationCallbacks* AnimationManager::play(const std::string& key, const Rect& rect, bool centred, Vec2 pivot,
                                           double speed, float angle)
{
    // An unknown key is fatal through get.
    const Animation* animation = get(key);
    auto player = std::make_unique<AnimationPlayer>();
    // Borrowed pointers: the frames stay owned by the stored animation.
    for (const std::unique_ptr<Bitmap>& frame : animation->frames)
        player->frames.push_back(frame.get());
    // Centring shifts by half the size: rect (100, 100, 40, 20) becomes (80, 90, 40, 20).
    player->rect = centred ? Rect(rect.x - rect.w * 0.5f, rect.y - rect.h * 0.5f, rect.w, rect.h) : rect;
    player->speed = static_cast<float>(speed);
    player->angle = angle;
    player->pivot = pivot;
    // The callbacks are owned through a pointer of their own, so this address survives the
    // player's move into the vector and stays valid until update removes the player.
    AnimationCallbacks* callbacks = player->callbacks.get();
    players.push_back(std::move(player));
    return callbacks;
}

void AnimationManager::update()
{
    // Players started from an onEnd during this pass are kept for the next update.
    std::vector<std::unique_ptr<AnimationPlayer>> running;
    // Walking a swapped-out vector means an onEnd that calls play pushes into the emptied players,
    // not into the vector being iterated.
    running.swap(players);
    std::vector<std::unique_ptr<AnimationPlayer>> kept;
    kept.reserve(running.size());
    for (std::unique_ptr<AnimationPlayer>& player : running) {
        // With speed 0.5 over 4 frames, position reaches 4.0 on the 8th update and the player
        // ends; each frame shows for two updates. The int cast cuts toward zero, so a negative
        // speed ends only once position reaches -1.
        player->position += player->speed;
        player->frame = static_cast<int>(player->position);
        if (player->frame >= static_cast<int>(player->frames.size()) || player->frame < 0) {
            // Moved into a local so the player is destroyed after onEnd returns; the callbacks
            // pointer play gave out dangles from then on.
            const std::unique_ptr<AnimationPlayer> finished = std::move(player);
            if (finished->callbacks->onEnd)
                finished->callbacks->onEnd();
        } else {
            kept.push_back(std::move(player));
        }
    }
    // Players started by an onEnd go after the survivors, keeping the order oldest first.
    for (std::unique_ptr<AnimationPlayer>& started : players)
        kept.push_back(std::move(started));
    players = std::move(kept);
}

void AnimationManager::draw() const
{
    for (const std::unique_ptr<AnimationPlayer>& player : players) {
        // Guards a player with no frames, which shows nothing before its first update removes it.
        if (player->frame < 0 || player->frame >= static_cast<int>(player->frames.size()))
            continue;
        const Rect& r = player->rect;
        // The record Mipmaps::forDraw gives for this frame at the rect's size; scale and pivot use
        // that record's own source size.
        const Bitmap& image = Mipmaps::forDraw(*player->frames[static_cast<std::size_t>(player->frame)], r.w, r.h);
        const float sw = image.source->w, sh = image.source->h;
        // The pivot, in source px, is placed at the rect's centre and scaled by rect over source:
        // a 64 px frame in a 128 px rect is drawn at scale 2.
        al_draw_scaled_rotated_bitmap(image.image, player->pivot.x * sw, player->pivot.y * sh, r.x + r.w * 0.5f,
                                      r.y + r.h * 0.5f, r.w / sw, r.h / sh, player->angle, 0);
    }
}

} // namespace QM

