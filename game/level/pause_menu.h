// PauseMenu: the pause panel over the gameplay screen. Opening it stops the game clock (physics, timers,
// tweens and game time stand still) until it is closed; its buttons resume, restart the level or go home.
// Escape (or a gamepad's Start) on the gameplay screen opens and closes it (GamePlayMenu watches the key).
//
// Lives on the panel's own object (inactive while closed); the gameplay screen opens it. Closing it, by any
// button or by the panel going away, always starts the clock again.
#pragma once

#include <vector>

#include <snoot/component.h>
#include <snoot/connection.h>
#include <snoot/game_object.h>
#include <snoot/reflect.h>
#include <snoot/ui.h>

namespace Level {

class PauseMenu final : public snoot::Component {
    SNOOT_COMPONENT("Level.PauseMenu")
  public:
    snoot::Ref<snoot::UiButton> resumeButton;
    snoot::Ref<snoot::UiButton> restartButton;
    snoot::Ref<snoot::UiButton> homeButton;

    void Open();
    void Close();
    bool IsOpen() const { return GetGameObject().ActiveSelf(); }

    void OnResumeClick();
    void OnRestartClick();
    void OnHomeClick();

    static void Describe(snoot::Fields<PauseMenu>& f);

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // the clicks it handles, ended with it
};

// True on the frame a key that opens or closes panels (Escape, a gamepad's Start) goes down.
bool BackPressed(bool& wasHeld);

}  // namespace Level
