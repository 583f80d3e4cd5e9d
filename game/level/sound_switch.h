// The game's sound switch as the level's objects read it before playing a sound of their own.
#pragma once

namespace Level {

// True when the sound manager's switch is on (and a sound manager exists).
bool SoundIsOn();

}  // namespace Level
