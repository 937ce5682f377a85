#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "props/BoxRecord.h"

namespace QM {
class AnimationManager;
class Bitmap;
class BitmapManager;
class Camera;
class ExtBitmapManager;
class FontManager;
class GUISystem;
class Input;
class RenderContext;
class SoundManager;
} // namespace QM

// What boxes and circles share: one sprite per object in the module's own sprite store (made
// not centred: (x, y) is the top-left corner, world px; angle in rad about the centre) and one
// BoxRecord per object with its physics values, both under the decimal text of a counter.
class PropModule {
public:
    PropModule(QM::RenderContext* renderContext, QM::Input* input, QM::Camera* camera, QM::FontManager* fonts,
               QM::BitmapManager* bitmaps, QM::AnimationManager* animations, QM::SoundManager* sounds);
    ~PropModule();
    PropModule(const PropModule&) = delete;
    PropModule& operator=(const PropModule&) = delete;

    // Takes over image for the new object's sprite at rect (top-left and size, world px), turned
    // by angle (rad); delay in s, negative for none. The selection does not move.
    void add(std::unique_ptr<QM::Bitmap> image, bool isDynamic, const QM::Rect& rect, float angle, float density,
             float friction, bool rotationFix, float delay);
    // Removes every object; keys start again from "0".
    void clear();
    bool isEmpty() const { return records.empty(); }
    std::vector<BoxRecord> getRecords() const { return records; }
    bool hasSelection() const;
    // Every object's sprite in record order, so later objects cover earlier ones.
    void drawObjects() const;
    // Every object fades to full opacity at 0.05 per update.
    void setAllOpaque();

    QM::RenderContext* renderContext;
    QM::Input* input;
    QM::Camera* camera;
    QM::FontManager* fonts;
    QM::BitmapManager* bitmaps;
    QM::AnimationManager* animations;
    QM::SoundManager* sounds;
    // The editor's focus point (two floats, world px); set by the editor panel.
    float* cameraFocus = nullptr;
    std::unique_ptr<QM::ExtBitmapManager> sprites;
    std::unique_ptr<QM::GUISystem> gui;
    QM::Rect panelRect;
    std::vector<float> separators;
    bool panelVisible = false;
    std::vector<BoxRecord> records;
    // Index into records; equal to their number when nothing is selected.
    int selected = 0;
    // Names new objects; only clear sets it back.
    int nextKey = 0;
    QM::Vec2 grabOffset;
    bool dragging = false;
    bool resizing = false;
    bool rotating = false;
    // Built-in image paths offered by the editor panel.
    std::vector<std::string> precreated;
    int precreatedIndex = 0;
};
