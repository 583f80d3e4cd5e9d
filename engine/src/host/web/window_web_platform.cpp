// The page's window: hidden when the player goes to another tab or app, which pauses and mutes the game.
#include "host/platform_window.h"

namespace snoot::internal {

bool HiddenMeansAway() {
    return true;
}

}  // namespace snoot::internal
