// The backgrounds in a run: an image that a later opaque one hides whole is not drawn. Backgrounds
// are drawn first, straight after the frame is cleared, and an opaque pixel drawn at full alpha
// replaces what was under it whatever the blender and the light give it, so the frame is the
// same; a pile of full-view images then costs one draw instead of one per image. What is still
// to draw is held to the frame's budget (maxViewsDrawn), in the editor as in a run.

#include "props/Backgrounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <allegro5/allegro.h>

#include "QMALengine/Bitmap.h"
#include "QMALengine/Camera.h"
#include "QMALengine/ExtBitmap.h"
#include "QMALengine/ExtBitmapManager.h"

namespace {

// World px a cover must reach past what it hides (or past the view) unless the two are drawn with
// the very same corners: float rounding of differently sized pictures then cannot leave a pixel
// of the hidden one uncovered.
constexpr float coverMargin = 1.0f;

// Every pixel of the region has alpha 255.
bool isOpaque(ALLEGRO_BITMAP* image, const QM::Rect& source)
{
    const int x = static_cast<int>(source.x), y = static_cast<int>(source.y);
    const int w = static_cast<int>(source.w), h = static_cast<int>(source.h);
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > al_get_bitmap_width(image) || y + h > al_get_bitmap_height(image))
        return false;
    ALLEGRO_LOCKED_REGION* locked =
        al_lock_bitmap_region(image, x, y, w, h, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    if (!locked)
        return false;
    bool opaque = true;
    for (int row = 0; row < h && opaque; ++row) {
        const auto* pixel = static_cast<const std::uint8_t*>(locked->data) + static_cast<std::ptrdiff_t>(row) * locked->pitch;
        // Bytes R, G, B, A.
        for (int col = 0; col < w && opaque; ++col)
            opaque = pixel[col * 4 + 3] == 255;
    }
    al_unlock_bitmap(image);
    return opaque;
}

// The length of from..to inside viewFrom..viewTo, px; 0 when apart (or not a number).
double clipped(float from, float to, double viewFrom, double viewTo)
{
    const double inside = std::min(static_cast<double>(to), viewTo) - std::max(static_cast<double>(from), viewFrom);
    return inside > 0.0 ? inside : 0.0;
}

} // namespace

void Backgrounds::startRun()
{
    setAllOpaque();
    const int n = objectCount();
    cover.assign(static_cast<std::size_t>(n), 0);
    coveredBy.assign(static_cast<std::size_t>(n), -1);
    extents.resize(static_cast<std::size_t>(n));
    // One look at the pixels of each picture, however many images show it.
    std::unordered_map<const ALLEGRO_BITMAP*, bool> opaque;
    std::vector<int> covers;
    for (int i = 0; i < n; ++i) {
        const QM::ExtBitmap* sprite = sprites->get(keyAt(i));
        const QM::Rect& r = *sprite->bitmap->destination;
        extents[static_cast<std::size_t>(i)] = extentOf(i);
        if (sprite->angle != 0.0f || !(r.w > 0.0f) || !(r.h > 0.0f) || sprite->animated || !sprite->bitmap->image)
            continue;
        const auto [at, fresh] = opaque.try_emplace(sprite->bitmap->image, false);
        if (fresh)
            at->second = isOpaque(sprite->bitmap->image, *sprite->bitmap->source);
        if (at->second) {
            cover[static_cast<std::size_t>(i)] = 1;
            covers.push_back(i);
        }
    }
    for (int i = 0; i < n; ++i) {
        const Extent& e = extents[static_cast<std::size_t>(i)];
        const QM::Rect& mine = *sprites->getRect(keyAt(i));
        const float mineAngle = sprites->getAngle(keyAt(i));
        for (auto j = std::upper_bound(covers.begin(), covers.end(), i); j != covers.end(); ++j) {
            const Extent& o = extents[static_cast<std::size_t>(*j)];
            const QM::Rect& theirs = *sprites->getRect(keyAt(*j));
            const bool same = mineAngle == 0.0f && mine.x == theirs.x && mine.y == theirs.y && mine.w == theirs.w &&
                              mine.h == theirs.h;
            const float m = same ? 0.0f : coverMargin;
            if (o.left <= e.left - m && o.top <= e.top - m && o.right >= e.right + m && o.bottom >= e.bottom + m) {
                coveredBy[static_cast<std::size_t>(i)] = *j;
                break;
            }
        }
    }
}

void Backgrounds::stopRun()
{
    cover.clear();
    coveredBy.clear();
    extents.clear();
}

bool Backgrounds::coversNow(int index) const
{
    const QM::ExtBitmap* sprite = sprites->get(keyAt(index));
    return cover[static_cast<std::size_t>(index)] && sprite->visible && sprite->alpha >= 1.0f;
}

Backgrounds::Extent Backgrounds::extentOf(int index) const
{
    const QM::ExtBitmap* sprite = sprites->get(keyAt(index));
    const QM::Rect& r = *sprite->bitmap->destination;
    // Turned about its centre; a negative size mirrors it about the same centre.
    const float c = std::fabs(std::cos(sprite->angle)), s = std::fabs(std::sin(sprite->angle));
    const float hw = (std::fabs(r.w) * c + std::fabs(r.h) * s) * 0.5f;
    const float hh = (std::fabs(r.w) * s + std::fabs(r.h) * c) * 0.5f;
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    return Extent{cx - hw, cy - hh, cx + hw, cy + hh};
}

int Backgrounds::firstCoveringView() const
{
    for (int i = objectCount() - 1; i > 0; --i) {
        const Extent& e = extents[static_cast<std::size_t>(i)];
        if (e.left <= camera->x - coverMargin && e.top <= camera->y - coverMargin &&
            e.right >= camera->x + camera->viewWidth + coverMargin &&
            e.bottom >= camera->y + camera->viewHeight + coverMargin && coversNow(i))
            return i;
    }
    return 0;
}

bool Backgrounds::hiddenNow(int index) const
{
    const int by = coveredBy[static_cast<std::size_t>(index)];
    return by >= 0 && coversNow(by);
}

double Backgrounds::areaInView(const Extent& e) const
{
    // Grown by the cover margin: an image that misses even that leaves no pixel in the view.
    const double left = camera->x - coverMargin, top = camera->y - coverMargin;
    const double right = camera->x + camera->viewWidth + coverMargin;
    const double bottom = camera->y + camera->viewHeight + coverMargin;
    return clipped(e.left, e.right, left, right) * clipped(e.top, e.bottom, top, bottom);
}

int Backgrounds::firstWithinBudget(bool inRun, int* leftOut) const
{
    const int n = objectCount();
    // Without a run's start (or after objects came or went) there are no covers to go by.
    const bool covers = inRun && coveredBy.size() == static_cast<std::size_t>(n);
    const int first = covers ? firstCoveringView() : 0;
    const double view = static_cast<double>(camera->viewWidth) * camera->viewHeight;
    const double budget = maxViewsDrawn * view;
    double spent = 0.0;
    int start = first;
    bool over = false;
    // Front to back, so that the backmost are the ones past the budget.
    for (int i = n - 1; i >= first; --i) {
        if (!sprites->get(keyAt(i))->visible || (covers && hiddenNow(i)))
            continue;
        const double area = areaInView(covers ? extents[static_cast<std::size_t>(i)] : extentOf(i));
        if (area <= 0.0)
            continue;
        if (!over) {
            spent += area + drawCharge * view;
            over = spent > budget;
            if (over)
                start = i + 1;
        }
        if (over) {
            if (!leftOut)
                return start;
            ++*leftOut;
        }
    }
    return start;
}

int Backgrounds::leftOutByBudget(bool inRun) const
{
    int count = 0;
    firstWithinBudget(inRun, &count);
    return count;
}

void Backgrounds::drawFrom(int first, bool covers) const
{
    for (int i = first; i < objectCount(); ++i) {
        if (covers && hiddenNow(i))
            continue;
        if (areaInView(covers ? extents[static_cast<std::size_t>(i)] : extentOf(i)) > 0.0)
            sprites->draw(keyAt(i));
    }
}

void Backgrounds::drawRun() const
{
    if (coveredBy.size() != static_cast<std::size_t>(objectCount())) {
        drawObjects();
        return;
    }
    drawFrom(firstWithinBudget(true, nullptr), true);
}
