// `snoot render-skins`: pictures of the dog in every skin of the catalogue (see render_skins.cpp).
#pragma once

#include "app/commands.h"

namespace App {

int RenderSkinsCommand(const Options& o);

}  // namespace App
