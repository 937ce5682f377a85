#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "actors/DialogRecord.h"

namespace QM {
class BitmapManager;
class Camera;
class DialogSystem;
class FontManager;
class GUISystem;
class Input;
class RenderContext;
} // namespace QM

// The level's dialogs: trigger areas in the world, each opening a card of the module's own card
// system once per run. A dialog has no sprite.
class Dialogs {
public:
    Dialogs(QM::RenderContext* renderContext, QM::Input* input, QM::Camera* camera, QM::FontManager* fonts,
            QM::BitmapManager* bitmaps);
    ~Dialogs();
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    // Sizes are font size indices (points / 3); delay in s; triggerArea in world px with (x, y)
    // its top-left corner. The selection does not move.
    void add(int titleSize, int textSize, const std::string& title, const std::string& text, float delay,
             const QM::Rect& triggerArea);
    // Removes every dialog; keys start again from "0". No card is touched.
    void clear();
    std::vector<DialogRecord> getRecords() const { return records; }
    bool isEmpty() const { return records.empty(); }

    QM::RenderContext* renderContext;
    QM::Input* input;
    QM::Camera* camera;
    QM::FontManager* fonts;
    QM::BitmapManager* bitmaps;
    // The editor's focus point (two floats, world px); set by the editor panel.
    float* cameraFocus = nullptr;
    std::unique_ptr<QM::DialogSystem> dialogSystem;
    std::unique_ptr<QM::GUISystem> gui;
    QM::Rect panelRect;
    std::vector<float> separators;
    bool panelVisible = false;
    std::vector<DialogRecord> records;
    // Index into records; equal to their number when nothing is selected.
    int selected = 0;
    // Names new dialogs; only clear sets it back.
    int nextKey = 0;
    float lineWidth = 0.0f;
    QM::Vec2 grabOffset;
    bool dragging = false;
    bool resizing = false;
    // Which field the editor's text viewer edits.
    bool textViewerTarget = false;
};
