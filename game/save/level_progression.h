// LevelProgression: what the progress record needs to know of the game's list of levels, so the save side
// does not depend on the level controllers. The level progression implements it; the saves find it in the
// scene.
#pragma once

#include <cstdint>

namespace Level {

class LevelProgression {
  public:
    // How many levels the list holds.
    virtual int32_t ListedLevelCount() const = 0;
    // Whether this release added levels that a player who finished the list should move on to.
    virtual bool AddsNewLevelsForUpdate() const = 0;
    // The first of the added levels.
    virtual int32_t FirstActualLevel() const = 0;

    // The scene's progression (null, and an error line, when it has none).
    static LevelProgression* Find();

  protected:
    ~LevelProgression() = default;
};

}  // namespace Level
