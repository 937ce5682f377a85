#pragma once

#include <memory>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "actors/LeverRecord.h"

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

// The level's levers: one five-frame sprite each (frame 0 off, frame 4 on), 90 x 150 px, made
// not centred, in the module's own sprite store.
class Levers {
public:
    Levers(QM::RenderContext* renderContext, QM::Input* input, QM::Camera* camera, QM::FontManager* fonts,
           QM::BitmapManager* bitmaps);
    ~Levers();
    Levers(const Levers&) = delete;
    Levers& operator=(const Levers&) = delete;

    // topLeft in world px, angle in rad, delay in s. The selection does not move.
    void add(QM::Vec2 topLeft, float angle, float delay);
    // Removes every lever; keys start again from "0".
    void clear();
    std::vector<LeverRecord> getRecords() const { return records; }
    bool isEmpty() const { return records.empty(); }
    // In record order: the first lever lies lowest.
    void drawObjects() const;
    // Every lever fades to full opacity at 0.05 per update.
    void setAllOpaque();

    QM::RenderContext* renderContext;
    QM::Input* input;
    QM::Camera* camera;
    QM::FontManager* fonts;
    QM::BitmapManager* bitmaps;
    // The editor's focus point (two floats, world px); set by the editor panel.
    float* cameraFocus = nullptr;
    std::unique_ptr<QM::ExtBitmapManager> sprites;
    // Holds the lever sheet only while a lever is being added.
    std::unique_ptr<QM::AnimationManager> animations;
    std::unique_ptr<QM::GUISystem> gui;
    QM::Rect panelRect;
    std::vector<float> separators;
    bool panelVisible = false;
    std::vector<LeverRecord> records;
    // Index into records; equal to their number when nothing is selected.
    int selected = 0;
    // Names new levers; only clear sets it back.
    int nextKey = 0;
    float lineWidth = 0.0f; // design px
    QM::Vec2 grabOffset;
    bool dragging = false;
    bool rotating = false;
};
