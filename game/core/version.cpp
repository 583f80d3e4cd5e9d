/*
 * The text is a literal: callers never free the pointer.
 */
#include "game/core/version.h"

namespace Core {
const char* GameVersion() {
    return "0.1.0";
}
}  // namespace Core
