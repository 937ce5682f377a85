/*
 * Sprites live in the sprites map under their keys, and every keyed call goes through get, which
 * ends the program on an unknown key, so callers never see null. The create calls fill a new
 * ExtBitmap, write the rect into its bitmap's destination and hand it to insert, which replaces
 * any sprite under the same key. The start calls only set state and return the sprite's callback
 * slots; update moves that state on, and draw reads it.
 */
#include "QMALengine/ExtBitmapManager.h"

// Making, finding and drawing sprites and starting their animations and fades. Their advance
// once per update is in ExtBitmapManagerSteps.cpp.

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Log.h"
#include "QMALengine/Mipmaps.h"
#include "QMALengine/ScreenScale.h"

namespace QM {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

} // namespace

ExtBitmapManager::ExtBitmapManager(RenderContext* renderContext) : renderContext(renderContext) {}

ExtBitmap* ExtBitmapManager::insert(std::unique_ptr<ExtBitmap> sprite, const std::string& key)
{
    // A duplicate key is logged and the old sprite destroyed before the new one is stored, so no
    // two sprites share a key.
    if (sprites.contains(key)) {
        logInfo("ExtBitmap with key " + quoted(key) + " remade");
        destroy(key);
    }
    return sprites.insert(key, std::move(sprite));
}

ExtBitmap* ExtBitmapManager::create(std::unique_ptr<Bitmap> bitmap, const Rect& rect, const std::string& key,
                                    bool centred)
{
    auto sprite = std::make_unique<ExtBitmap>();
    *bitmap->destination = rect;
    sprite->bitmap = std::move(bitmap);
    sprite->centred = centred;
    return insert(std::move(sprite), key);
}

ExtBitmap* ExtBitmapManager::createScreenSpace(std::unique_ptr<Bitmap> bitmap, const Rect& rect,
                                               const std::string& key)
{
    auto sprite = std::make_unique<ExtBitmap>();
    *bitmap->destination = rect;
    sprite->bitmap = std::move(bitmap);
    sprite->screenSpace = true;
    return insert(std::move(sprite), key);
}

ExtBitmap* ExtBitmapManager::createAnimated(std::unique_ptr<Animation> animation, const Rect& rect,
                                            const std::string& key, bool centred)
{
    auto sprite = std::make_unique<ExtBitmap>();
    // The sprite's own rectangles over the sheet's pixels: it draws the frames, never the sheet.
    sprite->bitmap = animation->sheet->share();
    // Cut to one frame's size; draw takes the picture from animation->frames and only the place
    // from this destination. frame stays 0 and playing false until a range is started.
    sprite->bitmap->source->w = animation->frameWidth;
    sprite->bitmap->source->h = animation->frameHeight;
    *sprite->bitmap->destination = rect;
    sprite->animation = std::move(animation);
    sprite->centred = centred;
    sprite->animated = true;
    return insert(std::move(sprite), key);
}

ExtBitmap* ExtBitmapManager::createAnimatedAt(std::unique_ptr<Animation> animation, Vec2 position,
                                              const std::string& key)
{
    const Rect rect(position.x, position.y, animation->frameWidth, animation->frameHeight);
    return createAnimated(std::move(animation), rect, key, false);
}

ExtBitmap* ExtBitmapManager::get(const std::string& key) const
{
    ExtBitmap* sprite = sprites.find(key);
    // An unknown key ends the program here rather than returning null; destroy, by contrast, only
    // logs one.
    if (!sprite)
        fatalError("ExtBitmap key " + quoted(key) + " not found");
    return sprite;
}

Rect* ExtBitmapManager::getRect(const std::string& key) const { return get(key)->bitmap->destination.get(); }

float ExtBitmapManager::getAngle(const std::string& key) const { return get(key)->angle; }

std::string ExtBitmapManager::getPath(const std::string& key) const
{
    const ExtBitmap* sprite = get(key);
    if (sprite->animated && sprite->animation)
        return sprite->animation->sheet->path;
    return sprite->bitmap->path;
}

void ExtBitmapManager::setFlip(const std::string& key, bool flipX, bool flipY)
{
    ExtBitmap* sprite = get(key);
    sprite->flipX = flipX;
    sprite->flipY = flipY;
}

std::vector<Bitmap*> ExtBitmapManager::getFrames(const std::string& key) const
{
    std::vector<Bitmap*> frames;
    const ExtBitmap* sprite = get(key);
    if (sprite->animation)
        for (const std::unique_ptr<Bitmap>& frame : sprite->animation->frames)
            frames.push_back(frame.get());
    return frames;
}

void ExtBitmapManager::destroy(const std::string& key)
{
    if (!sprites.take(key))
        logInfo("ExtBitmap with key " + quoted(key) + " not found to destroy");
}

// The slots returned belong to the sprite and are never cleared between fades, so a callback set
// for one fade also fires for later ones until replaced.
ExtBitmapCallbacks* ExtBitmapManager::fadeTo(const std::string& key, float target, float step, bool pingPong,
                                             bool fromCurrent, int repeats)
{
    ExtBitmap* s = get(key);
    s->alphaActive = true;
    s->alphaTarget = target;
    s->alphaStep = step;
    s->alphaPingPong = pingPong;
    // Cleared so a new fade always begins on its outward leg, even when it interrupts a ping-pong
    // on its way back.
    s->alphaReturning = false;
    s->alphaRepeats = repeats;
    if (fromCurrent)
        s->alphaStart = s->alpha;
    else
        s->alpha = s->alphaStart;
    return s->alphaCallbacks.get();
}

ExtBitmapCallbacks* ExtBitmapManager::colorTo(const std::string& key, const Color& target, float step, bool pingPong,
                                              bool resetAtEnd, bool fromCurrent)
{
    ExtBitmap* s = get(key);
    s->tintActive = true;
    s->tintTarget = Color(target.r, target.g, target.b);
    s->tintStep = step;
    s->tintPingPong = pingPong;
    s->tintReturning = false;
    // Tint fades always run once: a single pass, or one there-and-back when pingPong.
    s->tintRepeats = 0;
    s->tintResetAtEnd = resetAtEnd;
    if (fromCurrent)
        s->tintStart = s->tint;
    else
        s->tint = s->tintStart;
    return s->tintCallbacks.get();
}

void ExtBitmapManager::stop(ExtBitmap& s)
{
    // Collapses the range onto restFrame; clearing currentSaved lets playSaved start the same
    // saved range again.
    s.playing = false;
    s.currentSaved.clear();
    s.frame = s.lowFrame = s.highFrame = s.restFrame;
    s.loops = 0;
    s.pingPong = false;
    s.reverse = false;
}

void ExtBitmapManager::startFrames(ExtBitmap& s, int from, int to, int delay, bool pingPong, int loops)
{
    // Both start at delay, so the first step comes after delay + 1 updates, like every later one.
    s.frameDelay = s.countdown = delay;
    s.playing = true;
    s.returning = false;
    // The range is stored low to high, with reverse giving the direction; from == to takes the
    // else branch and is marked reverse.
    if (from < to) {
        s.reverse = false;
        s.lowFrame = from;
        s.highFrame = to;
    } else {
        s.reverse = true;
        s.lowFrame = to;
        s.highFrame = from;
    }
    // With 6 frames, from 2 to 9 becomes 2 .. 5.
    const int count = s.animation ? static_cast<int>(s.animation->frames.size()) : 0;
    auto clamp = [count](int& f) {
        if (f < 0)
            f = 0;
        else if (f >= count)
            f = count - 1;
    };
    clamp(s.lowFrame);
    clamp(s.highFrame);
    s.frame = s.reverse ? s.highFrame : s.lowFrame;
    s.loops = loops;
    s.pingPong = pingPong;
}

ExtBitmapCallbacks* ExtBitmapManager::playFrames(const std::string& key, int from, int to, int delay, bool pingPong,
                                                 int loops)
{
    ExtBitmap* s = get(key);
    // Stopping first clears currentSaved, so a later playSaved of the range that was running
    // restarts it.
    stop(*s);
    startFrames(*s, from, to, delay, pingPong, loops);
    return s->frameCallbacks.get();
}

void ExtBitmapManager::saveAnimation(const std::string& key, const std::string& name, int from, int to, int delay,
                                     bool pingPong)
{
    ExtBitmap* s = get(key);
    // Replacing a saved range does not change one already playing: startFrames copied its values.
    if (s->savedAnimations.contains(name)) {
        logInfo("SavedAnimation with key " + quoted(name) + " remade");
        s->savedAnimations.take(name);
    }
    auto saved = std::make_unique<SavedAnimation>();
    saved->from = from;
    saved->to = to;
    saved->pingPong = pingPong;
    saved->frameDelay = delay;
    s->savedAnimations.insert(name, std::move(saved));
}

SavedAnimation* ExtBitmapManager::getSaved(const std::string& key, const std::string& name) const
{
    SavedAnimation* saved = get(key)->savedAnimations.find(name);
    if (!saved)
        fatalError("Saved animation key " + quoted(name) + " not found");
    return saved;
}

ExtBitmapCallbacks* ExtBitmapManager::playSaved(const std::string& key, const std::string& name)
{
    const SavedAnimation* saved = getSaved(key, name);
    ExtBitmap* s = get(key);
    // Asking again for the running range keeps it going instead of restarting it each call; once
    // it ends, stop has cleared currentSaved and the next call starts it again. loops 0 means one
    // pass, or one there-and-back for a ping-pong range.
    if (s->currentSaved == name)
        return s->frameCallbacks.get();
    stop(*s);
    s->currentSaved = name;
    startFrames(*s, saved->from, saved->to, saved->frameDelay, saved->pingPong, 0);
    return s->frameCallbacks.get();
}

void ExtBitmapManager::stopFrames(const std::string& key) { stop(*get(key)); }

void ExtBitmapManager::draw(const std::string& key) const
{
    const ExtBitmap* s = get(key);
    if (!s->visible)
        return;
    // The stored rectangle is in centre form when centred; x and y are moved to the top-left
    // corner.
    const Rect& r = *s->bitmap->destination;
    float x = r.x, y = r.y;
    const float w = r.w, h = r.h;
    if (s->centred) {
        x -= w * 0.5f;
        y -= h * 0.5f;
    }
    // Mirroring draws a negative width or height from the opposite edge, leaving the centre X + W
    // / 2 unchanged: flipX with x 100, w 50 gives X 150, W -50, centre 125.
    const float X = s->flipX ? x + w : x;
    const float W = s->flipX ? -w : w;
    const float Y = s->flipY ? y + h : y;
    const float H = s->flipY ? -h : h;

    const Bitmap* image = s->bitmap.get();
    if (s->animated) {
        // A frame outside the list, such as a restFrame past the end, draws nothing instead of
        // indexing out of range.
        if (!s->animation || s->frame < 0 || s->frame >= static_cast<int>(s->animation->frames.size()))
            return;
        image = s->animation->frames[static_cast<std::size_t>(s->frame)].get();
    }
    const float sw = image->source->w, sh = image->source->h;

    // Only world sprites are culled, against a square of side rotatedBound around the rectangle's
    // centre, the same box at any angle.
    if (!s->screenSpace && !renderContext->noCulling) {
        const float bound = BitmapManager::rotatedBound(w, h, s->pivot);
        if (!renderContext->isVisible(x + w * 0.5f, y + h * 0.5f, bound, bound))
            return;
    }

    const ALLEGRO_COLOR tint = al_map_rgba_f(s->tint.r, s->tint.g, s->tint.b, s->alpha);
    // The pivot in the picture's own px; Allegro puts that point at the rectangle's centre and
    // turns about it.
    const float cx = s->pivot.x * sw, cy = s->pivot.y * sh;
    if (s->screenSpace && s->angle == 0.0f && renderContext->targetIsWindow()) {
        // A button's picture made at the window's px, or a picture the window shrinks drawn from
        // its copy at those px (BitmapManager::atWindowPixels): one px for one, mirrored as asked.
        const ScreenScale::Pixels px = ScreenScale::of(renderContext).pixels(Rect(x, y, w, h));
        if (const Bitmap* exact = BitmapManager::atWindowPixels(*image, px)) {
            const int flip = (s->flipX ? ALLEGRO_FLIP_HORIZONTAL : 0) | (s->flipY ? ALLEGRO_FLIP_VERTICAL : 0);
            RenderContext::drawAtPixels(exact->image, *exact->source, px.x, px.y, tint, flip);
            return;
        }
    }
    if (s->screenSpace) {
        const Camera& camera = *renderContext->camera;
        // Design units to view units: kx is viewWidth / 1920, ky viewHeight / 1080. A view 1280
        // wide gives kx 0.667, so a button at X 860, W 200 is centred at camera.x + 640.
        const float kx = camera.viewWidth * 0.00052083336f;
        const float ky = camera.viewHeight * 0.00092592591f;
        al_draw_tinted_scaled_rotated_bitmap(image->image, tint, cx, cy, camera.x + (X + W * 0.5f) * kx,
                                             camera.y + (Y + H * 0.5f) * ky, kx * W / sw, ky * H / sh, s->angle, 0);
    } else {
        // forDraw may return a smaller copy for the drawn size; pivot and scale use that copy's
        // own size, so the pivot keeps its fraction and the result still covers W x H.
        const Bitmap& drawn = Mipmaps::forDraw(*image, W, H);
        const float dw = drawn.source->w, dh = drawn.source->h;
        al_draw_tinted_scaled_rotated_bitmap(drawn.image, tint, s->pivot.x * dw, s->pivot.y * dh, X + W * 0.5f,
                                             Y + H * 0.5f, W / dw, H / dh, s->angle, 0);
    }
}

} // namespace QM
