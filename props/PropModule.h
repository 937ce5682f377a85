#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "props/BoxRecord.h"
#include "level/LevelModule.h"

namespace QM {
class Bitmap;
class ExtBitmapManager;
} // namespace QM

// What boxes and circles share: one sprite per object in the module's own sprite store (made
// not centred: (x, y) is the top-left corner, world px; angle in rad about the centre) and one
// BoxRecord per object with its physics values, both under the decimal text of a counter.
class PropModule : public LevelModule {
public:
    // round: the objects are discs (bodies "c_" + key, level tag "C"), else boxes ("b_", "B").
    PropModule(const QM::Services& services, bool round);
    ~PropModule() override;

    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
    // One body per object from its sprite: centre of the rectangle, half its size (a disc: half
    // its width as radius), the sprite's angle.
    void createBodies() override;
    // Arms the touch delays.
    void startRun() override;
    // Each object whose body exists, drawn with its image over the body.
    void drawRun() const override;
    int drawOrder() const override { return round ? 40 : 30; }
    void updateStores() override;
    // The body's key of the object under key.
    std::string bodyKey(const std::string& key) const { return (round ? "c_" : "b_") + key; }

    // Takes over image for the new object's sprite at rect (top-left and size, world px), turned
    // by angle (rad); delay in s, negative for none. The selection does not move.
    void add(std::unique_ptr<QM::Bitmap> image, bool isDynamic, const QM::Rect& rect, float angle, float density,
             float friction, bool rotationFix, float delay);
    // Removes every object; keys start again from "0".
    void clear() override;
    bool isEmpty() const override { return records.empty(); }
    std::vector<BoxRecord> getRecords() const { return records; }
    bool hasSelection() const;
    // Every object's sprite in record order, so later objects cover earlier ones.
    void drawObjects() const;
    // Every object fades to full opacity at 0.05 per update.
    void setAllOpaque();

    const bool round;
    std::unique_ptr<QM::ExtBitmapManager> sprites;
    std::vector<BoxRecord> records;
    // Index into records; equal to their number when nothing is selected.
    int selected = 0;
    // Names new objects; only clear sets it back.
    int nextKey = 0;
    bool resizing = false;
    bool rotating = false;
    // Built-in image paths offered by the editor panel.
    std::vector<std::string> precreated;
    int precreatedIndex = 0;
};
