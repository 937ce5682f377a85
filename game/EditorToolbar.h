#pragma once

// The editor toolbar's buttons in Game's GUI, by key.
namespace toolbar {

// One button per object tab, in tab order; the first rowASize make row A, the rest row B.
inline const char* const tabKeys[] = {"player",      "gate",     "enemies", "levers",  "dialogs", "npcs",
                                      "backgrounds", "surfaces", "boxes",   "circles", "lights"};
inline const char* const tabCaptions[] = {"Player",      "Gate",     "Enemies", "Levers",  "Dialogs", "NPCs",
                                          "Backgrounds", "Surfaces", "Boxes",   "Circles", "Lights"};
constexpr int tabCount = 11;
constexpr int rowASize = 6;
inline const char* const toggleKeys[] = {"show_surfaces", "show_lights", "show_area", "show_fall_edge"};
// Every toolbar button, in the order they are drawn.
inline const char* const allKeys[] = {"change",   "back",   "run",         "run_control", "importexport",
                                      "player",   "gate",   "enemies",     "levers",      "dialogs",
                                      "npcs",     "backgrounds", "surfaces", "boxes",     "circles",
                                      "lights",   "show_surfaces", "show_lights", "show_area", "show_fall_edge"};

} // namespace toolbar
