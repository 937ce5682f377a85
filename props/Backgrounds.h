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
    // level, or in the view of this frame) is passed over: the picture is the same.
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
    // In the order of addition, so later images cover earlier ones.
    void drawObjects() const;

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
