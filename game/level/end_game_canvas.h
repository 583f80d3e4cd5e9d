// EndGameCanvas: the end screen with its win and lose panels. EndLevel prepares it (the publisher's
// game-finished notification, exactly one panel active) before it is shown. Next and Multiplie go on to the
// next level, Restart plays the level again, RewardSkip moves on to the next level as Next does (a lost level
// is passed over: the game has no adverts to pay for a skip, as its shops grant reward items at once).
#pragma once

#include <vector>

#include <snoot/connection.h>
#include <snoot/reflect.h>
#include <snoot/ui.h>

#include "game/level/i_ui_canvas.h"

namespace Level {

class EndGameCanvas final : public snoot::Component, public IUiCanvas {
    SNOOT_COMPONENT("Level.EndGameCanvas")
  public:
    snoot::Ref<snoot::GameObject> win;
    snoot::Ref<snoot::GameObject> lose;
    snoot::Ref<snoot::UiButton> nextButton;
    snoot::Ref<snoot::UiButton> multiplieButton;
    snoot::Ref<snoot::UiButton> restartButton;
    snoot::Ref<snoot::UiButton> rewardSkipButton;

    void EnableState(bool state) override;
    void EndLevel(bool isWin);

    void ClickNext();
    void ClickMultiplie();
    void ClickRestart();
    void RewardSkipLevel();

    static void Describe(snoot::Fields<EndGameCanvas>& f);

  protected:
    void Awake() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // the clicks it handles, ended with it
};

}  // namespace Level
