// `snoot ghosts`: replays every level's recorded win headless and writes the way the nose tip went to
// content/hints/<level>.json, the GhostPath the level's "?" draws. Run it after a win is re-recorded or a
// level is moved about; the game's tests fail while a hint no longer matches its replay.
#pragma once

#include "app/commands.h"

namespace App {

int RunGhosts(const Options& o);

}  // namespace App
