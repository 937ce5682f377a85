#pragma once

// The editor's tabs; the value of Game::editorTab. The first eleven are the level-object modules
// in module order.
enum EditorTab : int {
    PlayerTab = 0,
    GateTab = 1,
    CamerasTab = 2,
    LeversTab = 3,
    DialogsTab = 4,
    NPCsTab = 5,
    BackgroundsTab = 6,
    GroundLinesTab = 7,
    BoxesTab = 8,
    CirclesTab = 9,
    LightsTab = 10,
    // Test play of the level inside the editor.
    RunTab = 11,
    ImportExportTab = 12,
};
