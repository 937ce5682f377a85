#pragma once

#include <string>

#include "QMALengine/Bitmap.h"
#include "QMALengine/KeyedMap.h"
#include "QMALengine/Rect.h"
#include "QMALengine/RenderContext.h"

namespace QM {

// Off-screen pictures composed once (between begin and end) and then drawn whole every frame.
class BatchManager {
public:
    explicit BatchManager(RenderContext* renderContext);
    ~BatchManager() = default;
    BatchManager(const BatchManager&) = delete;
    BatchManager& operator=(const BatchManager&) = delete;

    // An empty picture of rect's size (pixels cut toward zero), later drawn at rect (design units).
    void create(const Rect& rect, const std::string& key);
    // Draws that follow land in the batch, in its own pixels, and are not culled. Nothing else
    // may draw to the window until end().
    void begin(const std::string& key);
    void end();
    Bitmap* get(const std::string& key) const;
    // The whole batch at its own place, in design units, never culled.
    void draw(const std::string& key) const;
    void destroy(const std::string& key);

    RenderContext* renderContext;
    // Insertion-ordered (KeyedMap).
    KeyedMap<Bitmap> batches;
};

} // namespace QM
