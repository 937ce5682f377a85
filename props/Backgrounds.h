#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "level/LevelModule.h"

namespace QM {
class Bitmap;
class ExtBitmapManager;
} // namespace QM

// Decorative images without physics: each one is a sprite of the module's own store (made not
// centred: (x, y) is the top-left corner, world px; angle in rad about the centre) under the
// decimal text of a counter. Drawn before every other object of the level.
class Backgrounds : public LevelModule {
public:
    explicit Backgrounds(const QM::Services& services);
    ~Backgrounds() override;

    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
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
    bool hasSelection() const;
    // In the order of addition, so later images cover earlier ones.
    void drawObjects() const;
    // Every image fades to 1.0, or to 0.4, at 0.05 per update.
    void setAllOpaque();
    void setAllFaded();

    std::unique_ptr<QM::ExtBitmapManager> sprites;
    // The images' sprite keys in order of addition.
    std::vector<std::string> keys;
    // Index into keys; equal to their number when nothing is selected.
    int selected = 0;
    // Names new images; only clear sets it back.
    int nextKey = 0;
    bool sizeLock = false;
    bool resizing = false;
    bool rotating = false;
    std::vector<std::string> precreated;
    int precreatedIndex = 0;
};
