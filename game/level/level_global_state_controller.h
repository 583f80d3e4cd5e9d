// LevelGlobalStateController: lives in the main scene for the whole game. Owns the end-of-level broadcast
// endLevelWinCondition (true: a win) and the gameplay flag isGamePlay (true while the gameplay screen is
// shown; the nose moves only then).
//
// Before its first frame it subscribes its arming step to LevelsController::OnLevelSpawned, so at every spawn
// it is the first to hear of the new level: it registers EndLevel on the broadcast, which hands the first end
// of that level to the screens (UiController::EndGameState) and removes itself. Arming keeps at most one
// registration: a level left before its end must not make the next level's end screen appear twice.
#pragma once

#include <snoot/connection.h>
#include <snoot/event.h>

#include "game/core/singleton.h"

namespace Level {

class LevelGlobalStateController final : public Core::Singleton<LevelGlobalStateController> {
    SNOOT_COMPONENT("Level.LevelGlobalStateController")
  public:
    bool isGamePlay = true;
    snoot::Event<bool> endLevelWinCondition;

    bool IsArmed() const;

  protected:
    void Start() override;

  private:
    void ActivateController();
    void EndLevel(bool isWin);

    snoot::ScopedConnection _spawnLink;  // ActivateController on every spawn, for as long as this lives
    snoot::ScopedConnection _armed;      // EndLevel on the broadcast, until the level's first end
};

}  // namespace Level
