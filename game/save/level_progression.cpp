/*
 * Searches the current engine's scene anew on each call and caches nothing, so callers must check
 * for null every time.
 */
#include "game/save/level_progression.h"

#include <snoot/engine.h>
#include <snoot/log.h>
#include <snoot/scene.h>

namespace Level {

LevelProgression* LevelProgression::Find() {
    LevelProgression* found = snoot::Engine::Current().GetScene().FindFirstObjectOfType<LevelProgression>();
    if (!found) snoot::LogError("The scene has no level progression");
    return found;
}

}  // namespace Level
