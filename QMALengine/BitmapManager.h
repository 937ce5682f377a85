#pragma once

#include <map>
#include <memory>
#include <string>

#include "QMALengine/Bitmap.h"
#include "QMALengine/Color.h"
#include "QMALengine/KeyedMap.h"
#include "QMALengine/Rect.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/ScreenScale.h"
#include "QMALengine/Vec2.h"

namespace QM {

// Keyed store of images, drawn in the world through the camera (culled against the view), in the
// 1920 x 1080 design space, or rotated about a pivot. A creating call under a key that exists
// replaces the record. Pointers handed out stay valid until the record is destroyed or replaced.
class BitmapManager {
public:
    explicit BitmapManager(RenderContext* renderContext);
    ~BitmapManager() = default;
    BitmapManager(const BitmapManager&) = delete;
    BitmapManager& operator=(const BitmapManager&) = delete;

    // An empty image of rect's size (w and h cut toward zero for the pixels; the rectangles keep
    // the float size) placed at rect.
    Bitmap* create(const Rect& rect, const std::string& key);
    // As create, the image at the window px the rectangle (design units, top-left) covers
    // (ScreenScale), marked so: for what a screen draw places one px for one, such as text.
    Bitmap* createForWindow(const Rect& rect, const std::string& key);
    Bitmap* load(const std::string& path, const std::string& key);
    // As load, for a picture named by a file from outside: nullptr, with one ERROR line and no
    // record under the key, when the path is missing, no regular file (a folder, /dev/zero: never
    // read), larger than maxImageBytes, or no image Allegro can decode. Never fatal.
    Bitmap* tryLoad(const std::string& path, const std::string& key);
    static constexpr unsigned long long maxImageBytes = 64ull << 20;
    // How many times tryLoad has refused a file since the store was made: a reader compares it
    // before and after handing an object over to learn whether the object's picture was refused.
    std::size_t refusedLoads = 0;
    // As load, with the record's own place set to destination.
    Bitmap* loadAt(const std::string& path, const Rect& destination, const std::string& key);
    // As load, drawing only the region source of the file (not checked against its size); the
    // record's own place is {0, 0, source.w, source.h}.
    Bitmap* loadRegion(const std::string& path, const Rect& source, const std::string& key);
    // Stores a copy of the record under sourceKey as key (sourceKey == key refreshes it).
    Bitmap* add(const std::string& sourceKey, const std::string& key);
    Bitmap* get(const std::string& key) const;
    // A deep copy, not stored; the caller owns it (typically hands it to a sprite).
    std::unique_ptr<Bitmap> cloneByKey(const std::string& key) const;
    // A record stored nowhere over the pixels of the file at path, which are decoded once and
    // shared by every record made here from that path while any of them lives: source and
    // destination the whole image, the path kept. For an owner that only draws it (Bitmap::share).
    // A file that does not decode is fatal, as in load.
    std::unique_ptr<Bitmap> share(const std::string& path);
    // As share, for a picture named by a file from outside: pixels some record already shares are
    // handed out again without reading the disk; a file is read and refused as in tryLoad (nullptr,
    // one ERROR line, counted in refusedLoads). Never fatal.
    std::unique_ptr<Bitmap> tryShare(const std::string& path);
    // A record over the pixels of the stored record, which stays as it is (Bitmap::share).
    std::unique_ptr<Bitmap> shareByKey(const std::string& key) const;
    void destroy(const std::string& key);

    // World px, top-left rect; a negative width or height mirrors the image within the rect.
    void draw(const std::string& key, const Rect& rect) const;
    // World px; when centred (x, y) of rect is the centre.
    void drawTinted(const std::string& key, const Rect& rect, bool centred, const Color& colour) const;
    // Design units, never culled. An image made for the window's px (Bitmap::windowPixels) drawn
    // at a rectangle of its own size in window px lands unscaled on whole px.
    void drawScreen(const std::string& key, const Rect& rect) const;
    void drawScreenAtDest(const std::string& key, const Color& colour) const;
    void drawScreenTinted(const std::string& key, const Rect& rect, const Color& colour) const;
    // The screen draw of a record held elsewhere, as drawScreenTinted.
    void drawScreenBitmap(const Bitmap& bitmap, const Rect& rect, ALLEGRO_COLOR tint) const;
    // What a screen draw of the record at px (whole window px) can draw one px for one: the record
    // itself when its region is that size, else its window copy (WindowCopy) where the window
    // shrinks it to less than 3/4; nullptr when it has none: it is drawn scaled.
    static const Bitmap* atWindowPixels(const Bitmap& bitmap, const ScreenScale::Pixels& px);
    // World px; (x, y) of rect is where the pivot lands (pivot in fractions of the image region,
    // (0.5, 0.5) its centre); angle in rad, clockwise on screen.
    void drawRotated(const std::string& key, const Rect& rect, Vec2 pivot, const Color& colour, float angle) const;

    // Half size of the square that holds a w x h rectangle turned about pivot by any angle, plus
    // a margin: a cheap bound for culling rotated draws (sprites use it too).
    static float rotatedBound(float w, float h, Vec2 pivot);
    // A rectangle in design units as world px under the render context's camera.
    static Rect designToWorld(const RenderContext& context, const Rect& rect);

    RenderContext* renderContext;
    // Insertion-ordered (KeyedMap), so walking the store is the same on every run.
    KeyedMap<Bitmap> bitmaps;
    // The pixels handed out by share, by path; held by the records, not by the store.
    std::map<std::string, std::weak_ptr<ALLEGRO_BITMAP>> decoded;

private:
    // Writes the "rewrote" line and drops the old record when key is taken.
    void replacing(const std::string& key);
    Bitmap* loadFile(const std::string& path, const std::string& key);
    // The decoded file at path, or nullptr with the ERROR line and the count of tryLoad.
    ALLEGRO_BITMAP* decodeOutside(const std::string& path);
    static std::unique_ptr<Bitmap> shared(std::shared_ptr<ALLEGRO_BITMAP> pixels, const std::string& path);
    // The world cull of draw and drawTinted; r is top-left.
    bool inView(const Rect& r) const;
};

} // namespace QM
