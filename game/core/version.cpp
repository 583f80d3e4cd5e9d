#include "game/core/version.h"

// The build names the version once, from the project's own (CMake's `project(... VERSION ...)`).
#ifndef SNOOT_VERSION
#error "SNOOT_VERSION is set by the build for this file"
#endif

namespace Core {
const char* GameVersion() {
    return SNOOT_VERSION;
}
}  // namespace Core
