// LevelLocalStateController: counts the win objects of one level instance and raises the end of the level on
// LevelGlobalStateController::endLevelWinCondition. Comes with every level template (one per level).
//
// AddWinObject is called by the monster, enemy and pizza triggers; Lose by every fatal contact. Every win
// object at or beyond the target raises the win again, and every Lose raises the loss: the broadcast's
// subscribers decide what a repeated end means (the screens hear only the first).
#pragma once

#include <cstdint>

#include "game/core/singleton.h"
#include "game/level/level_type_enum.h"

namespace Level {

class LevelLocalStateController final : public Core::Singleton<LevelLocalStateController> {
    SNOOT_COMPONENT("Level.LevelLocalStateController")
  public:
    void AddWinObject();
    void Lose();

    int32_t WinObjectsCount() const { return _objectsToWinCount; }
    LevelTypeEnum LevelType() const { return _levelType; }

  protected:
    void Start() override;

  private:
    void CheckLevelState();
    static void Broadcast(bool isWin);

    LevelTypeEnum _levelType = LevelTypeEnum::Monsters;
    int32_t _objectsToWinCount = 0;
};

}  // namespace Level
