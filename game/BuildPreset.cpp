#include "QMALengine/DisplayPreset.h"

// Each program is compiled with its own VOKRA_DISPLAY_PRESET.
#ifndef VOKRA_DISPLAY_PRESET
#define VOKRA_DISPLAY_PRESET Window1280x720
#endif

const QM::DisplayPreset QM::buildPreset = QM::DisplayPreset::VOKRA_DISPLAY_PRESET;
