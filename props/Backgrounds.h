#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "props/ImageObjects.h"

namespace QM {
class Bitmap;
class ExtBitmapManager;
} // namespace QM

// Decorative images without physics: each one is a sprite of the module's own store (made not
// centred: (x, y) is the top-left corner, world px; angle in rad about the centre) under the
// decimal text of a counter. Drawn before every other object of the level.
class Backgrounds : public ImageObjects {
public:
    explicit Backgrounds(const QM::Services& services);
    ~Backgrounds() override;

    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
    // Every run shows the images at full opacity, whatever the editor had faded, and finds which
    // of them a later one hides (BackgroundsRun.cpp).
    void startRun() override;
    void stopRun() override;
    // Behind everything else of the level; an image that a later opaque one hides whole (in the
    // level, or in the view of this frame) is passed over: the picture is the same. What is left
    // is drawn within the frame's budget (maxViewsDrawn).
    void drawRun() const override;
    int drawOrder() const override { return 0; }
    // The editor fades them: each is drawn.
    void drawEditor() const override { drawObjects(); }
    void updateStores() override;

    // Takes over image for a new sprite at rect (top-left and size, world px), turned by angle
    // (rad). The selection does not move.
    void add(std::unique_ptr<QM::Bitmap> image, const QM::Rect& rect, float angle);
    // Removes every image; keys start again from "0".
    void clear() override;
    bool isEmpty() const override { return keys.empty(); }
    std::vector<std::string> getKeys() const { return keys; }
    // In the order of addition, so later images cover earlier ones, within the frame's budget.
    void drawObjects() const;

    // The most one frame draws of backgrounds, in areas of the view. Each image in the view costs
    // its extent (boxed about its turn) clipped to the view, plus drawCharge for the draw itself;
    // images out of the view or hidden by a run's covers cost nothing. Past the budget the
    // backmost images are not drawn, so the front layers stay: 11 full-view images, or about 1,500
    // small ones. On Xvfb's software GL a full view of pixels costs about 1.3 ms: a pile of 4096
    // full-view images with transparent pixels on the player's start took 3,000 to 5,000 ms a
    // frame drawn whole, and 35 to 45 ms with the budget (the machine busy with other builds);
    // 4096 small ones 23 to 28 ms before and after. The deepest spot of a shipped level (the
    // editor zoomed in on a ground of overlapping tiles) spends between 5 and 6 views; a level
    // twenty times the largest shipped one stays under that, in play and at every editor zoom.
    static constexpr double maxViewsDrawn = 12.0;
    // What one draw costs beyond its pixels, in areas of the view: about 4 us (more on a busy
    // machine) against 1.3 ms a view.
    static constexpr double drawCharge = 1.0 / 128.0;
    // How many images in the camera's view this frame leaves out for the budget (not counting
    // the ones a run's covers hide). inRun: after the run's covers (between startRun and stopRun),
    // as drawRun draws; else as drawObjects does.
    int leftOutByBudget(bool inRun) const;

    int objectCount() const override { return static_cast<int>(keys.size()); }
    std::string keyAt(int index) const override { return keys[static_cast<std::size_t>(index)]; }
    void eraseAt(int index) override { keys.erase(keys.begin() + index); }
    void duplicateSelected() override;

    // The editor tab (BackgroundsPanel.cpp).
    void buildPanel(float* focus, const QM::Rect& panel) override;
    // The panel's "ADD": the image named by the path at its own size, in the middle of the free
    // view, selected.
    void addImage();

    // The images' sprite keys in order of addition.
    std::vector<std::string> keys;

protected:
    void onButtonClick(const std::string& key) override;
    bool isBackground() const override { return true; }

private:
    // An image's drawn extent, world px: its rectangle turned about its centre, boxed.
    struct Extent {
        float left, top, right, bottom;
    };
    Extent extentOf(int index) const;
    // The first image (by index) this frame draws, as leftOutByBudget; every one before it is left
    // out for the budget or hidden. leftOut (when given) receives the count of leftOutByBudget.
    int firstWithinBudget(bool inRun, int* leftOut) const;
    // The part of the extent inside the camera's view, world px squared; 0 when it leaves no pixel
    // there.
    double areaInView(const Extent& e) const;
    // Draws the images from index first on that show in the view; covers: passes over the images
    // that a run's covers hide now.
    void drawFrom(int first, bool covers) const;
    // In a run: the last image that covers the whole view (it hides every one before it), else 0.
    int firstCoveringView() const;
    // In a run: a later image that covers this one whole is shown at full opacity now.
    bool hiddenNow(int index) const;
    // Whether the object at index hides what lies under its rectangle now: it is shown at full
    // opacity (a fade may still run) and was found a cover at the run's start.
    bool coversNow(int index) const;
    // For a run: per object, whether it can hide what it lies on (unturned, of a positive size, its
    // picture without a transparent pixel), and the later such object that holds its whole extent
    // (-1: none).
    std::vector<char> cover;
    std::vector<int> coveredBy;
    std::vector<Extent> extents;
};
