// LoadCanvas: the loading screen. At start-up it shows without its label and hands over to the main menu
// after loadDelay seconds; before a level it shows its label and switches to the gameplay screen when the
// level has been spawned (one registration on LevelsController::OnLevelSpawned per request, each answered by
// the next spawn). Its loading bar fills over the start-up delay, or with the pending spawn.
#pragma once

#include <vector>

#include <snoot/connection.h>
#include <snoot/reflect.h>
#include <snoot/ui.h>

#include "game/level/i_ui_canvas.h"

namespace Level {

class LoadCanvas final : public snoot::Component, public IUiCanvas {
    SNOOT_COMPONENT("Level.LoadCanvas")
  public:
    snoot::Ref<snoot::GameObject> text;
    float loadDelay = 1;
    snoot::Ref<snoot::UiImage> loadingBar;  // optional: its fill amount shows the progress

    void EnableState(bool state) override;
    void Load(bool itsMainMenu, bool initializeLoad);

    static void Describe(snoot::Fields<LoadCanvas>& f);

  protected:
    void Update() override;

  private:
    std::vector<snoot::ScopedConnection> _spawnLinks;  // one per wait for a level; all end with the screen
    void SetGameState();
    void ShowProgress();

    enum class Waiting { Nothing, MainMenu, Level };
    Waiting _waiting = Waiting::Nothing;
    double _startedAt = 0;
};

}  // namespace Level
