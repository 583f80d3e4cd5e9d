// `snoot gallery --out DIR`: a picture of every screen state of the tour, named after the state, at the
// reference size (1080x1920), and one contact sheet of them all; and the shipped art (the levels, the shop,
// the menu) on sheets as players with protanopia, deuteranopia and tritanopia see it (colour_vision_*.png).
#pragma once

#include "app/commands.h"

namespace App {

int RunGallery(const Options& o);

}  // namespace App
