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
    // Every run shows the images at full opacity, whatever the editor had faded.
    void startRun() override { setAllOpaque(); }
    // Behind everything else of the level.
    void drawRun() const override { drawObjects(); }
    int drawOrder() const override { return 0; }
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
};
