#pragma once

#include <memory>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "level/LevelModule.h"

namespace QM {
class AnimationManager;
class ExtBitmapManager;
} // namespace QM

// The level's exit: a 300 x 350 px picture of a closed (frame 0) or open (frame 1) door, without a
// body. The shell decides when it opens; the gate only shows the state it is given.
class Gate : public LevelModule {
public:
    explicit Gate(const QM::Services& services);
    ~Gate() override;

    // Unchanged since the last clear.
    bool isEmpty() const override { return !modified; }
    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
    // A run ends with the gate closed.
    void stopRun() override;
    void drawRun() const override;
    int drawOrder() const override { return 10; }
    void updateStores() override;

    // Builds the sprite "gate" from the two-frame sheet and puts the gate in its empty-map place;
    // the first thing the editor panel's build does. A missing sheet ends the program.
    void loadAssets();
    // Closed, not modified, centre (1000, 800).
    void clear() override;
    // Shows frame 1 while open, else frame 0.
    void applyOpenState();
    // The gate's rectangle with its top-left corner, world px.
    QM::Rect getRect() const;
    // The sprite's centre, world px.
    QM::Vec2 getCentre() const;
    void setCentre(QM::Vec2 centre);

    // Holds the sheet "gate" only while the sprite is being built.
    std::unique_ptr<QM::AnimationManager> animations;
    // Holds the one sprite "gate", centred: its rectangle's (x, y) is the gate's centre.
    std::unique_ptr<QM::ExtBitmapManager> sprites;
    // Written by the shell, which calls applyOpenState after every write.
    bool open = false;
    // Changed in the editor since the last clear or panel show.
    bool modified = false;
};
