#pragma once

#include <memory>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"

namespace QM {
class AnimationManager;
class BitmapManager;
class Camera;
class ExtBitmapManager;
class FontManager;
class GUISystem;
class Input;
class RenderContext;
} // namespace QM

// The level's exit: a 300 x 350 px picture of a closed (frame 0) or open (frame 1) door, without a
// body. The shell decides when it opens; the gate only shows the state it is given.
class Gate {
public:
    Gate(QM::RenderContext* renderContext, QM::Input* input, QM::Camera* camera, QM::FontManager* fonts,
         QM::BitmapManager* bitmaps);
    ~Gate();
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    // Builds the sprite "gate" from the two-frame sheet and puts the gate in its empty-map place;
    // the first thing the editor panel's build does. A missing sheet ends the program.
    void loadAssets();
    // Closed, not modified, centre (1000, 800).
    void clear();
    // Shows frame 1 while open, else frame 0.
    void applyOpenState();
    // The gate's rectangle with its top-left corner, world px.
    QM::Rect getRect() const;
    // The sprite's centre, world px.
    QM::Vec2 getCentre() const;
    void setCentre(QM::Vec2 centre);

    QM::RenderContext* renderContext;
    QM::Input* input;
    QM::Camera* camera;
    QM::FontManager* fonts;
    QM::BitmapManager* bitmaps;
    // The editor's focus point (two floats, world px); set by the editor panel.
    float* cameraFocus = nullptr;
    // Holds the sheet "gate" only while the sprite is being built.
    std::unique_ptr<QM::AnimationManager> animations;
    // Holds the one sprite "gate", centred: its rectangle's (x, y) is the gate's centre.
    std::unique_ptr<QM::ExtBitmapManager> sprites;
    std::unique_ptr<QM::GUISystem> gui;
    // Written by the shell, which calls applyOpenState after every write.
    bool open = false;
    QM::Rect panelRect;
    std::vector<float> separators;
    bool panelVisible = false;
    // Changed in the editor since the last clear or panel show.
    bool modified = false;
    float lineWidth = 0.0f; // design px
    QM::Vec2 grabOffset;
    bool dragging = false;
};
