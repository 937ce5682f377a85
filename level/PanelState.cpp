/*
 * Defaulted here, where GUISystem is complete, so the unique_ptr can destroy it.
 */
#include "level/PanelState.h"

#include "QMALengine/GUISystem.h"

PanelState::PanelState() = default;
PanelState::~PanelState() = default;
