// `snoot gallery --out DIR`: a picture of every screen state of the tour, named after the state, at the
// reference size (1080x1920), and one contact sheet of them all.
#pragma once

#include "app/commands.h"

namespace App {

int RunGallery(const Options& o);

}  // namespace App
