// Boot: what the executable needs of the game — its loadable classes and how to start it.
#pragma once

#include <string>

#include <snoot/engine.h>
#include <snoot/reflect.h>
#include <snoot/scene.h>
#include <snoot/template.h>

namespace Game {

// The engine's classes and every subsystem's, in one registry.
void RegisterTypes(snoot::TypeRegistry& registry);

// Registers the game's character art with an engine that runs it (the dog, the boy, the monsters).
void RegisterArt(snoot::Engine& engine);

// Starts level `index` at once, as the levels menu would (headless --level runs). False when the main scene
// has no level progression.
bool StartLevel(int index);

// Puts `level` in place of level `index` of the loaded progression (a level file not in the list, played by
// the content tools). False when there is no such level slot.
bool ReplaceLevel(int index, const snoot::Template& level);

// The scene-wide controllers a scene that holds the game's levels lacks, by class name ("" when it lacks
// none, or holds no level at all, as the demo scene): a level file loaded as a scene, or a main scene cut
// short, cannot be played.
std::string MissingControllers(const snoot::Scene& scene);

// The number of levels in the loaded main scene's progression (0 without one).
int LevelCount();

// How far the running level has got: win objects taken (monsters killed, pizza taken) and how many win it.
struct LevelProgress {
    int taken = 0;
    int target = 0;
};
LevelProgress CurrentLevelProgress();

// The screen class name whose showing starts a level's play (script times of --level runs count from it).
inline constexpr const char* kGameplayScreen = "GamePlayMenu";

}  // namespace Game
