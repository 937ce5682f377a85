#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"

namespace QM {
class Bitmap;
class BitmapManager;
class Camera;
class ExtBitmapManager;
class FontManager;
class GUISystem;
class Input;
class RenderContext;
} // namespace QM

// Decorative images without physics: each one is a sprite of the module's own store (made not
// centred: (x, y) is the top-left corner, world px; angle in rad about the centre) under the
// decimal text of a counter. Drawn before every other object of the level.
class Backgrounds {
public:
    Backgrounds(QM::RenderContext* renderContext, QM::Input* input, QM::Camera* camera, QM::FontManager* fonts,
                QM::BitmapManager* bitmaps);
    ~Backgrounds();
    Backgrounds(const Backgrounds&) = delete;
    Backgrounds& operator=(const Backgrounds&) = delete;

    // Takes over image for a new sprite at rect (top-left and size, world px), turned by angle
    // (rad). The selection does not move.
    void add(std::unique_ptr<QM::Bitmap> image, const QM::Rect& rect, float angle);
    // Removes every image; keys start again from "0".
    void clear();
    bool isEmpty() const { return keys.empty(); }
    std::vector<std::string> getKeys() const { return keys; }
    bool hasSelection() const;
    // In the order of addition, so later images cover earlier ones.
    void drawObjects() const;
    // Every image fades to 1.0, or to 0.4, at 0.05 per update.
    void setAllOpaque();
    void setAllFaded();

    QM::RenderContext* renderContext;
    QM::Input* input;
    QM::Camera* camera;
    QM::FontManager* fonts;
    QM::BitmapManager* bitmaps;
    // The editor's focus point (two floats, world px); set by the editor panel.
    float* cameraFocus = nullptr;
    std::unique_ptr<QM::ExtBitmapManager> sprites;
    std::unique_ptr<QM::GUISystem> gui;
    QM::Rect panelRect;
    std::vector<float> separators;
    bool panelVisible = false;
    // The images' sprite keys in order of addition.
    std::vector<std::string> keys;
    // Index into keys; equal to their number when nothing is selected.
    int selected = 0;
    // Names new images; only clear sets it back.
    int nextKey = 0;
    bool sizeLock = false;
    QM::Vec2 grabOffset;
    bool dragging = false;
    bool resizing = false;
    bool rotating = false;
    std::vector<std::string> precreated;
    int precreatedIndex = 0;
};
