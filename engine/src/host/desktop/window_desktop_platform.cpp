// The desktop's window: hidden and shown around fullscreen changes, which are no reason to pause.
#include "host/platform_window.h"

namespace snoot::internal {

bool HiddenMeansAway() {
    return false;
}

}  // namespace snoot::internal
