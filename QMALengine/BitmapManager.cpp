/*
 * Loads, creates and keeps images by key, and draws them in world px culled against the camera
 * view, in 1920 x 1080 design units converted through the camera, or rotated about a pivot. Every
 * creating call first drops a record already under its key. load and share treat a file that does
 * not decode as fatal, while tryLoad and tryShare go through decodeOutside, which checks the path
 * and size before decoding and counts refusals. share and tryShare decode a path once and track
 * its pixels by weak pointer, so the pixels go with their last record.
 */
#include "QMALengine/BitmapManager.h"

#include <cmath>
#include <filesystem>

#include "QMALengine/Camera.h"
#include "QMALengine/Log.h"
#include "QMALengine/Mipmaps.h"
#include "QMALengine/NearestBitmaps.h"
#include "QMALengine/ScreenScale.h"
#include "QMALengine/WindowCopy.h"

namespace QM {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

} // namespace

BitmapManager::BitmapManager(RenderContext* renderContext) : renderContext(renderContext) {}

void BitmapManager::replacing(const std::string& key)
{
    if (bitmaps.contains(key)) {
        logInfo("Bitmap with key " + quoted(key) + " rewrote");
        destroy(key);
    }
}

Bitmap* BitmapManager::create(const Rect& rect, const std::string& key)
{
    replacing(key);
    // Pixels cut toward zero, while both rectangles keep the float size.
    ALLEGRO_BITMAP* image = al_create_bitmap(static_cast<int>(rect.w), static_cast<int>(rect.h));
    if (!image)
        fatalError("Bitmap with key " + quoted(key) + " not created");
    return bitmaps.insert(key,
                          std::make_unique<Bitmap>(image, Rect(0.0f, 0.0f, rect.w, rect.h), rect, "RuntimeCreatedBitmap"));
}

Bitmap* BitmapManager::createForWindow(const Rect& rect, const std::string& key)
{
    replacing(key);
    // The image is sized to the whole window px the design rectangle covers.
    const ScreenScale::Pixels px = ScreenScale::of(renderContext).pixels(rect);
    const NearestBitmaps nearest;
    ALLEGRO_BITMAP* image = al_create_bitmap(px.w, px.h);
    if (!image)
        fatalError("Bitmap with key " + quoted(key) + " not created");
    auto bitmap = std::make_unique<Bitmap>(image, Rect(0.0f, 0.0f, static_cast<float>(px.w), static_cast<float>(px.h)),
                                           rect, "RuntimeCreatedBitmap");
    // Marked so, a mismatched screen draw is drawn scaled rather than given a window copy
    // (atWindowPixels).
    bitmap->windowPixels = true;
    return bitmaps.insert(key, std::move(bitmap));
}

Bitmap* BitmapManager::loadFile(const std::string& path, const std::string& key)
{
    replacing(key);
    // The fatal path, for files the program loads itself.
    ALLEGRO_BITMAP* image = al_load_bitmap(path.c_str());
    if (!image)
        fatalError("Bitmap path " + quoted(path) + " not found or initialization failed");
    const Rect whole(0.0f, 0.0f, static_cast<float>(al_get_bitmap_width(image)),
                     static_cast<float>(al_get_bitmap_height(image)));
    return bitmaps.insert(key, std::make_unique<Bitmap>(image, whole, whole, path));
}

Bitmap* BitmapManager::load(const std::string& path, const std::string& key) { return loadFile(path, key); }

ALLEGRO_BITMAP* BitmapManager::decodeOutside(const std::string& path)
{
    // The error_code overloads report a missing or unreadable path instead of throwing.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    ALLEGRO_BITMAP* image = nullptr;
    // Only regular files are sized and then decoded, so folders and devices are never read; the
    // limit is 64 << 20 = 67,108,864 bytes.
    if (!error && std::filesystem::is_regular_file(status)) {
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (!error && size <= maxImageBytes)
            image = al_load_bitmap(path.c_str());
    }
    // Each refusal logs once and counts once, whatever its reason.
    if (!image) {
        logError("Bitmap path " + quoted(path) + " is no image that can be read; not loaded");
        ++refusedLoads;
    }
    return image;
}

Bitmap* BitmapManager::tryLoad(const std::string& path, const std::string& key)
{
    // The old record is dropped before the decode, so a refused file leaves no record under the
    // key.
    replacing(key);
    ALLEGRO_BITMAP* image = decodeOutside(path);
    if (!image)
        return nullptr;
    const Rect whole(0.0f, 0.0f, static_cast<float>(al_get_bitmap_width(image)),
                     static_cast<float>(al_get_bitmap_height(image)));
    return bitmaps.insert(key, std::make_unique<Bitmap>(image, whole, whole, path));
}

Bitmap* BitmapManager::loadAt(const std::string& path, const Rect& destination, const std::string& key)
{
    Bitmap* bitmap = loadFile(path, key);
    *bitmap->destination = destination;
    return bitmap;
}

Bitmap* BitmapManager::loadRegion(const std::string& path, const Rect& source, const std::string& key)
{
    // loadFile sets both rectangles to the whole image; both are then replaced.
    Bitmap* bitmap = loadFile(path, key);
    *bitmap->source = source;
    *bitmap->destination = Rect(0.0f, 0.0f, source.w, source.h);
    return bitmap;
}

Bitmap* BitmapManager::add(const std::string& sourceKey, const std::string& key)
{
    // Cloning before replacing lets sourceKey equal key: the source is copied before replacing
    // destroys it.
    std::unique_ptr<Bitmap> copy = get(sourceKey)->clone();
    replacing(key);
    return bitmaps.insert(key, std::move(copy));
}

Bitmap* BitmapManager::get(const std::string& key) const
{
    Bitmap* bitmap = bitmaps.find(key);
    if (!bitmap)
        fatalError("Bitmap key " + quoted(key) + " not found");
    return bitmap;
}

std::unique_ptr<Bitmap> BitmapManager::cloneByKey(const std::string& key) const { return get(key)->clone(); }

std::unique_ptr<Bitmap> BitmapManager::shared(std::shared_ptr<ALLEGRO_BITMAP> pixels, const std::string& path)
{
    const Rect whole(0.0f, 0.0f, static_cast<float>(al_get_bitmap_width(pixels.get())),
                     static_cast<float>(al_get_bitmap_height(pixels.get())));
    return std::make_unique<Bitmap>(std::move(pixels), whole, whole, path);
}

std::unique_ptr<Bitmap> BitmapManager::share(const std::string& path)
{
    // operator[] adds an empty entry for a new path, and lock gives nullptr for a new or expired
    // one; entries of expired pixels stay until that path is shared again.
    std::shared_ptr<ALLEGRO_BITMAP> pixels = decoded[path].lock();
    if (!pixels) {
        ALLEGRO_BITMAP* image = al_load_bitmap(path.c_str());
        if (!image) {
            // The empty entry is erased before fatalError.
            decoded.erase(path);
            fatalError("Bitmap path " + quoted(path) + " not found or initialization failed");
        }
        // decoded keeps only a weak pointer, so the store never holds the pixels alive itself.
        pixels = std::shared_ptr<ALLEGRO_BITMAP>(image, BitmapDeleter());
        decoded[path] = pixels;
    }
    return shared(std::move(pixels), path);
}

std::unique_ptr<Bitmap> BitmapManager::tryShare(const std::string& path)
{
    std::shared_ptr<ALLEGRO_BITMAP> pixels = decoded[path].lock();
    if (!pixels) {
        ALLEGRO_BITMAP* image = decodeOutside(path);
        if (!image) {
            decoded.erase(path);
            return nullptr;
        }
        pixels = std::shared_ptr<ALLEGRO_BITMAP>(image, BitmapDeleter());
        decoded[path] = pixels;
    }
    return shared(std::move(pixels), path);
}

// From then on the stored record shares its image with the copy.
std::unique_ptr<Bitmap> BitmapManager::shareByKey(const std::string& key) const { return get(key)->share(); }

void BitmapManager::destroy(const std::string& key)
{
    // take reports a missing key, which is only logged.
    if (!bitmaps.take(key))
        logInfo("Bitmap with key " + quoted(key) + " not found to destroy");
}

// A mirrored rect (10, 0, -20, 8) has centre 0 and half width 10, so it is tested from -10 to 10.
bool BitmapManager::inView(const Rect& r) const
{
    // The half sizes are taken unsigned so that a mirrored (negative) rectangle is tested where
    // it is drawn, from x + w to x.
    return renderContext->isVisible(r.x + r.w * 0.5f, r.y + r.h * 0.5f, std::fabs(r.w) * 0.5f,
                                    std::fabs(r.h) * 0.5f);
}

void BitmapManager::draw(const std::string& key, const Rect& rect) const
{
    const Bitmap* bitmap = get(key);
    // get runs before the cull, so an unknown key is fatal even off-screen.
    if (!inView(rect))
        return;
    const Bitmap& drawn = Mipmaps::forDraw(*bitmap, rect.w, rect.h);
    const Rect& s = *drawn.source;
    al_draw_scaled_bitmap(drawn.image, s.x, s.y, s.w, s.h, rect.x, rect.y, rect.w, rect.h, 0);
}

void BitmapManager::drawTinted(const std::string& key, const Rect& rect, bool centred, const Color& colour) const
{
    const Bitmap* bitmap = get(key);
    Rect r = rect;
    // Centred: rect (100, 50, 40, 20) is drawn from (80, 40).
    if (centred) {
        r.x = rect.x - rect.w * 0.5f;
        r.y = rect.y - rect.h * 0.5f;
    }
    if (!inView(r))
        return;
    const Bitmap& drawn = Mipmaps::forDraw(*bitmap, r.w, r.h);
    const Rect& s = *drawn.source;
    al_draw_tinted_scaled_bitmap(drawn.image, al_map_rgba_f(colour.r, colour.g, colour.b, colour.a), s.x, s.y, s.w,
                                 s.h, r.x, r.y, r.w, r.h, 0);
}

Rect BitmapManager::designToWorld(const RenderContext& context, const Rect& rect)
{
    const Camera& camera = *context.camera;
    // The nearest 32-bit floats to 1/1920 and 1/1080, times the view size.
    const float kx = camera.viewWidth * 0.00052083336f;
    const float ky = camera.viewHeight * 0.00092592591f;
    return Rect(camera.x + kx * rect.x, camera.y + ky * rect.y, kx * rect.w, ky * rect.h);
}

const Bitmap* BitmapManager::atWindowPixels(const Bitmap& bitmap, const ScreenScale::Pixels& px)
{
    const Rect& s = *bitmap.source;
    // Exact float compare: a region already at the window px is drawn as it is.
    if (static_cast<float>(px.w) == s.w && static_cast<float>(px.h) == s.h)
        return &bitmap;
    if (bitmap.windowPixels)
        return nullptr;
    // A copy pays where the window shrinks the picture to less than 3/4: below half its thin lines
    // need one, and above that it holds at most about half the picture's px and spares every frame
    // the filtering. Nearer the picture's own size (a 1804 px window) it would add some 7 MiB for
    // a full-window picture and little else; larger (a wider screen) it would hold more than the
    // picture. Those draws are filtered.
    const float across = static_cast<float>(px.w) / s.w, down = static_cast<float>(px.h) / s.h;
    // A 1920 px picture in a 1280 px window gives 0.667 and gets a copy; in 1600 px it gives 0.833
    // and is drawn scaled. Written as a negation, so a NaN ratio also returns nullptr.
    if (!((across > down ? across : down) < 0.75f))
        return nullptr;
    return WindowCopy::of(bitmap, px.w, px.h);
}

void BitmapManager::drawScreenBitmap(const Bitmap& bitmap, const Rect& rect, ALLEGRO_COLOR tint) const
{
    const ScreenScale::Pixels px = ScreenScale::of(renderContext).pixels(rect);
    // Only a draw to the window looks for exact pixels; a draw into a batch or other target is
    // scaled through the camera.
    const Bitmap* exact = renderContext->targetIsWindow() ? atWindowPixels(bitmap, px) : nullptr;
    if (exact) {
        RenderContext::drawAtPixels(exact->image, *exact->source, px.x, px.y, tint, 0);
        return;
    }
    const Rect& s = *bitmap.source;
    // The fallback scales the record's region to the design rect's place in the world.
    const Rect r = designToWorld(*renderContext, rect);
    al_draw_tinted_scaled_bitmap(bitmap.image, tint, s.x, s.y, s.w, s.h, r.x, r.y, r.w, r.h, 0);
}

void BitmapManager::drawScreen(const std::string& key, const Rect& rect) const
{
    drawScreenBitmap(*get(key), rect, al_map_rgba_f(1.0f, 1.0f, 1.0f, 1.0f));
}

void BitmapManager::drawScreenAtDest(const std::string& key, const Color& colour) const
{
    const Bitmap* bitmap = get(key);
    // The record's own destination is used as the design rectangle.
    drawScreenTinted(key, *bitmap->destination, colour);
}

void BitmapManager::drawScreenTinted(const std::string& key, const Rect& rect, const Color& colour) const
{
    drawScreenBitmap(*get(key), rect, al_map_rgba_f(colour.r, colour.g, colour.b, colour.a));
}

float BitmapManager::rotatedBound(float w, float h, Vec2 pivot)
{
    // The longer side and the pivot along it: a pivot off the middle swings the far end wider.
    const bool wide = w > h;
    const float longer = wide ? w : h;
    const float along = wide ? pivot.x : pivot.y;
    const float swing = longer * std::fabs(along - 0.5f);
    // 100 x 20 about its centre gives 60 + 12.5 + 0 = 72.5; with pivot (0, 0.5) the swing adds 50,
    // giving 122.5, beyond the far corner at about 100.5.
    return (w + h) * 0.5f + longer * 0.125f + swing;
}

void BitmapManager::drawRotated(const std::string& key, const Rect& rect, Vec2 pivot, const Color& colour,
                                float angle) const
{
    const Bitmap* bitmap = get(key);
    const float left = rect.x - rect.w * 0.5f;
    const float top = rect.y - rect.h * 0.5f;
    // left + w / 2 is rect.x again, so the pivot lands at (x, y).
    const float cx = left + rect.w * 0.5f;
    const float cy = top + rect.h * 0.5f;
    // Culling is skipped while noCulling is set, as BatchManager::begin sets it.
    if (!renderContext->noCulling) {
        const float s = rotatedBound(rect.w, rect.h, pivot);
        if (!renderContext->isVisible(cx, cy, s, s))
            return;
    }
    const Bitmap& drawn = Mipmaps::forDraw(*bitmap, rect.w, rect.h);
    const Rect& src = *drawn.source;
    // The pivot is in region px, and the scale maps the region onto rect's size.
    al_draw_tinted_scaled_rotated_bitmap(drawn.image, al_map_rgba_f(colour.r, colour.g, colour.b, colour.a),
                                         src.w * pivot.x, pivot.y * src.h, cx, cy, rect.w / src.w, rect.h / src.h,
                                         angle, 0);
}

} // namespace QM
