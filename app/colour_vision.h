// How a picture looks to a player with one of the three common colour-vision deficiencies (dichromacy:
// one kind of cone missing), after Machado, Oliveira and Fernandes (2009), applied in linear light. The
// gallery shows the shipped art through it, so a cue that lives in colour alone shows up as lost.
#pragma once

#include <string_view>

#include <snoot/image.h>

namespace App {

enum class ColourVision { Protanopia, Deuteranopia, Tritanopia };

std::string_view ColourVisionName(ColourVision v);  // "protanopia", ...
// The picture as seen with that deficiency; alpha is kept.
snoot::Image SimulateColourVision(const snoot::Image& image, ColourVision v);

}  // namespace App
