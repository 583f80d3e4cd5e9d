// A contact sheet: pictures laid out in a grid on a dark ground, each scaled down by a whole factor.
#pragma once

#include <vector>

#include <snoot/image.h>

namespace App {

// `columns` pictures a row, each shrunk by `shrink` with a box filter (thin lines stay visible).
snoot::Image ContactSheet(const std::vector<snoot::Image>& frames, int columns, int shrink);

}  // namespace App
