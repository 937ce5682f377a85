#pragma once

#include "QMALengine/Color.h"

// The look shared by the shell's screens.
namespace shell {

inline const QM::Color white(1.0f, 1.0f, 1.0f, 1.0f);
// Shell buttons rest at this alpha and fade to 1 while hovered.
constexpr float restAlpha = 0.7f;
// Where the maps made in the editor live, and where the level select plays typed names from.
constexpr const char* mapsFolder = "Editor/Levels/";

} // namespace shell
