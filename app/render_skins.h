// `snoot render-skins` and `snoot render-icons`: pictures of the dog in every skin of the catalogue, and the
// application icon at the desktop's sizes (see render_skins.cpp).
#pragma once

#include "app/commands.h"

namespace App {

// The icon's name in the desktop's icon theme, as the desktop entry and the metainfo name it.
inline constexpr const char* kIconName = "io.snoot.Snoot";

int RenderSkinsCommand(const Options& o);
int RenderIconsCommand(const Options& o);

}  // namespace App
