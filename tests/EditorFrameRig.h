#pragma once

#include <cstddef>
#include <vector>

#include "EditorHarness.h"
#include "level/ImportExport.h"
#include "level/LevelModule.h"
#include "props/Boxes.h"

namespace testing_support {

// Which panels show: the module of each tab, then Import/Export.
inline std::vector<bool> panelsShown(EditorHarness& game)
{
    std::vector<bool> shown;
    for (const auto& module : game.modules)
        shown.push_back(module->panelVisible);
    shown.push_back(game.importExport->panelVisible);
    return shown;
}

// The Import/Export panel's place in panelsShown, after the eleven modules.
inline constexpr int importExportPanel = 11;

inline std::vector<bool> onlyPanel(int index)
{
    std::vector<bool> shown(12, false);
    if (index >= 0)
        shown[static_cast<std::size_t>(index)] = true;
    return shown;
}

// A dynamic 100 x 100 px box with its top-left corner at (x, y), world px.
inline void addFallingBox(EditorHarness& game, float x, float y)
{
    game.boxes->add(game.bitmaps->cloneByKey("button"), true, QM::Rect(x, y, 100, 100), 0.0f, 1.0f, 0.3f, false,
                    -1.0f);
}

} // namespace testing_support
