#pragma once

#include "QMALengine/Color.h"

// The look of the notices that tell a level maker or a player what was refused or left out.
namespace NoticeLook {

// The band behind a notice's text: near black and near opaque, so that the text keeps a contrast
// of more than 4.5:1 over anything a level draws under it (white included) while a hint of the
// level still shows.
inline const QM::Color backing(0.06f, 0.06f, 0.08f, 0.9f);

} // namespace NoticeLook
