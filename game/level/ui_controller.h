// UiController: the screen states. Exactly one of the five screens (loading, main menu, gameplay, end,
// congratulations) is shown at a time; every switch hides all of them first (end, gameplay, loading,
// congratulations, main menu), which clears the gameplay flag. Scene singleton, registered by its first
// lookup (it has its own creation step).
//
// When created it shows the loading screen without its label and, loadDelay seconds later, the main menu.
// EndGameState shows the end screen delayEndGame seconds after a level ended (a timer bound to this object);
// leaving the level through the main menu in the meantime cancels it (CancelEndGame).
#pragma once

#include <snoot/reflect.h>
#include <snoot/timers.h>

#include "game/core/singleton.h"

namespace Level {

class GamePlayMenu;
class EndGameCanvas;
class LoadCanvas;
class CongratsCanvas;
class MainCanvas;

class UiController final : public Core::Singleton<UiController> {
    SNOOT_COMPONENT("Level.UiController")
  public:
    snoot::Ref<GamePlayMenu> gamePlayMenu;
    snoot::Ref<EndGameCanvas> endGameCanvas;
    snoot::Ref<LoadCanvas> loadCanvas;
    snoot::Ref<CongratsCanvas> congratsCanvas;
    snoot::Ref<MainCanvas> mainCanvas;
    float delayEndGame = 1;

    void MainMenuState();
    void GameState();
    void CongratsState();
    void LoadState(bool itsMainMenu, bool initializeLoad);
    void EndGameState(bool isWin);
    // Drops an end screen that is still waiting for its delay (the player left the level).
    void CancelEndGame();
    bool IsEndGamePending() const { return _endGameTimer.IsActive(); }

    static void Describe(snoot::Fields<UiController>& f);

  private:
    void Awake() override;
    void DisableAllCanvases();

    snoot::TimerHandle _endGameTimer;
};

}  // namespace Level
