/*
 * Keeps per picture a few copies at the window sizes it is drawn squeezed to, and rations how
 * often new ones are made. A draw goes from of to take: an exact copy is returned, else the size
 * is recorded in asked and a copy is made if the size has settled and a token is free, else the
 * nearest held copy is returned. nextFrame advances one shared frame count and sweeps every store,
 * which each constructor registers in a single list.
 */
#include "QMALengine/SqueezedCopies.h"

#include <algorithm>
#include <cmath>

#include "QMALengine/Bitmap.h"
#include "QMALengine/WindowCopy.h"

namespace QM {

namespace {

// The shared frame count, advanced only by nextFrame; every store's frame stamps are compared
// against it.
std::int64_t frames = 0;
std::int64_t madeSoFar = 0;

// Every picture's copies, to free those no longer drawn. Never destroyed: records may outlive
// static destruction.
std::vector<SqueezedCopies*>& everyStore()
{
    static auto* stores = new std::vector<SqueezedCopies*>();
    return *stores;
}

// Sizes drawn without a copy that a picture remembers, the oldest forgotten first.
constexpr std::size_t mostAsked = 8;

} // namespace

// Starts with a full reserve stamped at the current frame, so refills count from creation.
SqueezedCopies::SqueezedCopies() : refilledAt(frames) { everyStore().push_back(this); }

SqueezedCopies::~SqueezedCopies()
{
    std::vector<SqueezedCopies*>& stores = everyStore();
    const auto at = std::find(stores.begin(), stores.end(), this);
    if (at != stores.end()) {
        *at = stores.back();
        stores.pop_back();
    }
}

const Bitmap* SqueezedCopies::of(const Bitmap& picture, int w, int h)
{
    if (!picture.image || w < 1 || h < 1)
        return nullptr;
    if (!picture.squeezedCopies)
        picture.squeezedCopies = std::make_unique<SqueezedCopies>();
    return picture.squeezedCopies->take(picture, w, h);
}

void SqueezedCopies::nextFrame()
{
    ++frames;
    for (SqueezedCopies* store : everyStore())
        store->forgetOld(frames);
}

std::int64_t SqueezedCopies::made() { return madeSoFar; }

std::size_t SqueezedCopies::held()
{
    std::size_t n = 0;
    for (const SqueezedCopies* store : everyStore())
        n += store->copies.size();
    return n;
}

const Bitmap* SqueezedCopies::take(const Bitmap& picture, int w, int h)
{
    const std::int64_t now = frames;
    // A new image or source region invalidates every copy and every size run.
    if (madeOf != picture.image || source != *picture.source) {
        copies.clear();
        asked.clear();
        madeOf = picture.image;
        source = *picture.source;
    }
    for (Copy& c : copies)
        if (c.w == w && c.h == h) {
            c.lastDrawn = now;
            return c.bitmap.get();
        }

    Asked& size = asking(w, h, now);
    // Example: a size first asked at frame 10 is settled at frame 12, since 12 - 10 + 1 = 3 frames
    // running.
    const bool settled = now - size.first + 1 >= settleFrames;
    if ((copies.empty() || settled) && mayMake(now)) {
        if (std::unique_ptr<Bitmap> made = WindowCopy::make(picture, w, h)) {
            --tokens;
            ++madeSoFar;
            // The size now has a copy, so its run record goes; its index comes from the
            // reference's address within asked.
            asked.erase(asked.begin() + (&size - asked.data()));
            // At kept copies, the one drawn longest ago is dropped to make room.
            if (copies.size() >= kept)
                copies.erase(std::min_element(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
                    return a.lastDrawn < b.lastDrawn;
                }));
            copies.push_back(Copy{std::move(made), w, h, now});
            return copies.back().bitmap.get();
        }
    }

    // The held copy nearest in size, by how far it is scaled along each side.
    Copy* nearest = nullptr;
    float nearestOff = 0.0f;
    for (Copy& c : copies) {
        // Example: for a 32 x 32 draw, a 64 x 32 copy is off by |ln 2| ≈ 0.69, the same as a 16 x
        // 32 one, so halving and doubling weigh alike.
        const float off = std::fabs(std::log(static_cast<float>(c.w) / static_cast<float>(w))) +
                          std::fabs(std::log(static_cast<float>(c.h) / static_cast<float>(h)));
        if (!nearest || off < nearestOff) {
            nearest = &c;
            nearestOff = off;
        }
    }
    if (!nearest)
        return nullptr;
    nearest->lastDrawn = now;
    return nearest->bitmap.get();
}

SqueezedCopies::Asked& SqueezedCopies::asking(int w, int h, std::int64_t now)
{
    for (Asked& a : asked)
        if (a.w == w && a.h == h) {
            // A frame without this size ends its run.
            if (a.last < now - 1)
                a.first = now;
            a.last = now;
            return a;
        }
    if (asked.size() >= mostAsked)
        asked.erase(std::min_element(asked.begin(), asked.end(),
                                     [](const Asked& a, const Asked& b) { return a.last < b.last; }));
    asked.push_back(Asked{w, h, now, now});
    return asked.back();
}

bool SqueezedCopies::mayMake(std::int64_t now)
{
    // A full bucket gains nothing, so its refill clock is kept at now.
    if (tokens >= reserve) {
        refilledAt = now;
        return true;
    }
    // Example: tokens 0, refilledAt 100, now 117 gives gained 2, tokens 2, refilledAt 116, so the
    // spare frame counts toward the next token.
    const std::int64_t gained = (now - refilledAt) / refillFrames;
    if (gained > 0) {
        tokens = static_cast<int>(std::min<std::int64_t>(reserve, tokens + gained));
        refilledAt = tokens >= reserve ? now : refilledAt + gained * refillFrames;
    }
    return tokens > 0;
}

void SqueezedCopies::forgetOld(std::int64_t now)
{
    copies.erase(std::remove_if(copies.begin(), copies.end(),
                                [now](const Copy& c) { return now - c.lastDrawn > forgetFrames; }),
                 copies.end());
    // Sizes not drawn in the frame just ended are dropped, as asking would restart their run
    // anyway.
    asked.erase(std::remove_if(asked.begin(), asked.end(), [now](const Asked& a) { return a.last < now - 1; }),
                asked.end());
}

} // namespace QM
