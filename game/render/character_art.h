// The game's characters: the dog, the boy, the monster and the enemy, drawn from vector shapes with a pose
// per mood and a palette and outfit per skin. Registered with the engine by character kind.
#pragma once

#include <snoot/character_art.h>

namespace Render {

// Registers "dog", "boy", "monster" and "enemy".
void RegisterCharacterArt(snoot::CharacterArtists& artists);

}  // namespace Render
