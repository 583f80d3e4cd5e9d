// Boot: what the executable needs of the game — its loadable classes and how to start it.
#pragma once

#include <snoot/reflect.h>

namespace Game {

// The engine's classes and every subsystem's, in one registry.
void RegisterTypes(snoot::TypeRegistry& registry);

// Starts level `index` at once, as the levels menu would (headless --level runs). False when the main scene
// has no level progression.
bool StartLevel(int index);

// The number of levels in the loaded main scene's progression (0 without one).
int LevelCount();

// The screen class name whose showing starts a level's play (script times of --level runs count from it).
inline constexpr const char* kGameplayScreen = "GamePlayMenu";

}  // namespace Game
