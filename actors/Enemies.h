#pragma once

#include <memory>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "actors/EnemyRecord.h"

namespace QM {
class AnimationManager;
class BitmapManager;
class Camera;
class ExtBitmapManager;
class FontManager;
class GUISystem;
class Input;
class RenderContext;
class SoundManager;
} // namespace QM

// The level's security cameras: a head sprite (120 x 60 px) on a holder sprite (100 x 140 px),
// both centred on the camera's position, in the module's own sprite store.
class Enemies {
public:
    Enemies(QM::RenderContext* renderContext, QM::Input* input, QM::Camera* camera, QM::FontManager* fonts,
            QM::BitmapManager* bitmaps, QM::AnimationManager* animations, QM::SoundManager* sounds);
    ~Enemies();
    Enemies(const Enemies&) = delete;
    Enemies& operator=(const Enemies&) = delete;

    // position: centre of the head, world px; angles in rad; sightRadius in world px. The
    // selection does not move.
    void add(QM::Vec2 position, float headAngle, float holderAngle, float sightRadius);
    // Removes every camera; keys start again from "0".
    void clear();
    std::vector<EnemyRecord> getRecords() const { return records; }
    // Holder, then head, of every camera that still has hit points, in record order.
    void drawObjects() const;
    // Every head and holder fades to full opacity at 0.05 per update.
    void setAllOpaque();

    // A head looking more than a quarter turn away from +x is shown upside down.
    static bool headFlipped(float headAngle);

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
    std::vector<EnemyRecord> records;
    // Index into records; equal to their number when nothing is selected.
    int selected = 0;
    // Names new cameras; only clear sets it back.
    int nextKey = 0;
    float lineWidth = 0.0f; // design px
    QM::Vec2 grabOffset;
    bool dragging = false;
    bool rotatingHead = false;
    bool rotatingHolder = false;
    bool resizingSight = false;
};
