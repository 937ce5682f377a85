#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "actors/NPCRecord.h"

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

// The level's NPCs: decorative 200 x 300 px figures in one of four looks. They have sprites only
// while a level runs; the records are their whole lasting state.
class NPCs {
public:
    NPCs(QM::RenderContext* renderContext, QM::Input* input, QM::Camera* camera, QM::FontManager* fonts,
         QM::BitmapManager* bitmaps);
    ~NPCs();
    NPCs(const NPCs&) = delete;
    NPCs& operator=(const NPCs&) = delete;

    // type 0 to 3; (x, y) the top-left corner, world px. The selection does not move. The key
    // counter is never reset, so keys go on counting across maps.
    void add(int type, bool invert, float x, float y);
    std::vector<NPCRecord> getRecords() const { return records; }
    bool isEmpty() const { return records.empty(); }

    QM::RenderContext* context;
    QM::Input* input;
    QM::Camera* camera;
    QM::FontManager* fonts;
    // Holds the four still pictures once the editor panel is built.
    QM::BitmapManager* bitmaps;
    // The editor's focus point (two floats, world px); set by the editor panel.
    float* cameraFocus = nullptr;
    // The four looks.
    std::unique_ptr<QM::AnimationManager> animations;
    // One sprite per NPC while a level runs, empty otherwise.
    std::unique_ptr<QM::ExtBitmapManager> sprites;
    std::unique_ptr<QM::GUISystem> gui;
    std::vector<std::string> typeKeys;
    QM::Rect panelRect;
    std::vector<float> separators;
    bool panelVisible = false;
    float lineWidth = 0.0f; // design px
    std::vector<NPCRecord> records;
    // Index into records; equal to (or above) their number when nothing is selected.
    int selected = 0;
    int nextKey = 0;
    QM::Vec2 grabOffset;
    bool dragging = false;
};
