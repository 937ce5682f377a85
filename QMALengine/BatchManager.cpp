/*
 * Creates keyed off-screen bitmaps, points Allegro's drawing target into one between begin and
 * end, and draws a finished one at its design-unit place through the camera. begin and end must
 * pair: begin sets noCulling on the shared render context, and end sets the target back to the
 * window's backbuffer and clears noCulling.
 */
#include "QMALengine/BatchManager.h"

#include <memory>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Display.h"
#include "QMALengine/Log.h"

namespace QM {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

} // namespace

BatchManager::BatchManager(RenderContext* renderContext) : renderContext(renderContext) {}

void BatchManager::create(const Rect& rect, const std::string& key)
{
    if (batches.contains(key)) {
        logInfo("Batch with key " + quoted(key) + " remade");
        destroy(key);
    }
    // Pixels cut toward zero, so a 100.7 px width gives a 100 px image while source keeps 100.7.
    ALLEGRO_BITMAP* image = al_create_bitmap(static_cast<int>(rect.w), static_cast<int>(rect.h));
    if (!image)
        fatalError("Batch with key " + quoted(key) + " not created");
    batches.insert(key, std::make_unique<Bitmap>(image, Rect(0.0f, 0.0f, rect.w, rect.h), rect, "RuntimCreatedBitmap"));
}

void BatchManager::begin(const std::string& key)
{
    al_set_target_bitmap(get(key)->image);
    renderContext->noCulling = true;
}

void BatchManager::end()
{
    // end always returns to the backbuffer, whatever the target was before begin.
    al_set_target_backbuffer(renderContext->display->display);
    renderContext->noCulling = false;
}

Bitmap* BatchManager::get(const std::string& key) const
{
    Bitmap* batch = batches.find(key);
    if (!batch)
        fatalError("Batch key " + quoted(key) + " not found");
    return batch;
}

void BatchManager::draw(const std::string& key) const
{
    const Bitmap* batch = get(key);
    // The batch's destination is in design units and goes through the camera with no cull.
    const Rect r = BitmapManager::designToWorld(*renderContext, *batch->destination);
    const Rect& s = *batch->source;
    al_draw_scaled_bitmap(batch->image, s.x, s.y, s.w, s.h, r.x, r.y, r.w, r.h, 0);
}

void BatchManager::destroy(const std::string& key)
{
    if (!batches.take(key))
        logInfo("Batch with key " + quoted(key) + " not found to destroy");
}

} // namespace QM
