#pragma once

#include <memory>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"

namespace QM {
class GUISystem;
} // namespace QM

// What every editor side panel keeps: where it lies, its separator lines, whether it shows, its
// own widgets, and the state of a drag in the view.
struct PanelState {
    PanelState();
    ~PanelState();
    PanelState(const PanelState&) = delete;
    PanelState& operator=(const PanelState&) = delete;

    // The editor's view centre (two floats, world px), owned by the editor frame; a module that
    // writes it moves the view.
    float* cameraFocus = nullptr;
    // Design units, (x, y) the top-left corner.
    QM::Rect panelRect;
    // The y of each grey line across the panel, design units.
    std::vector<float> separators;
    bool panelVisible = false;
    std::unique_ptr<QM::GUISystem> gui;
    // Outline thickness in the editor, world px.
    float lineWidth = 0.0f;
    // From the mouse to the dragged object's reference point, world px.
    QM::Vec2 grabOffset;
    bool dragging = false;
};
