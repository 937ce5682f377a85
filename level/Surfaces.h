#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"

namespace QM {
class BitmapManager;
class Camera;
class FontManager;
class GUISystem;
class Input;
class PhysicsWorld;
class RenderContext;
} // namespace QM

// The level's ground lines, kept as the physics world's surfaces under the decimal texts of their
// numbers "0" to `count`. Removed lines leave their numbers free and numbers are never handed
// out again, so everything that visits all lines tries every number from 0 to `count`.
class Surfaces {
public:
    Surfaces(QM::RenderContext* renderContext, QM::Input* input, QM::Camera* camera, QM::FontManager* fonts,
             QM::BitmapManager* bitmaps, QM::PhysicsWorld* physics);
    ~Surfaces();
    Surfaces(const Surfaces&) = delete;
    Surfaces& operator=(const Surfaces&) = delete;

    // True when no ground line exists under any number from 0 to `count`.
    bool noSurfaceExists() const;
    static std::string keyOf(int number) { return std::to_string(number); }

    QM::RenderContext* renderContext;
    QM::Input* input;
    QM::Camera* camera;
    QM::FontManager* fonts;
    QM::BitmapManager* bitmaps;
    QM::PhysicsWorld* physics;
    // The editor's focus point (two floats, world px); set by the editor panel.
    float* cameraFocus = nullptr;
    std::unique_ptr<QM::GUISystem> gui;
    QM::Rect panelRect;
    std::vector<float> separators;
    bool panelVisible = false;
    // The line that clicks create or extend; its line need not exist.
    int current = 0;
    // The highest line number in use.
    int count = 0;
    // New points go before the first point (true) or after the last one (false).
    bool editFirst = false;
    bool hoverLast = false;
    bool hoverFirst = false;
    float lineWidth = 0.0f; // design px
};
