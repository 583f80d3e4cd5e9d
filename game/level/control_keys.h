// ControlKeys: the restart and hint keys (and pad buttons) of the player's controls. On the frame one goes
// down it presses the gameplay screen's restart or hint button, exactly as a click would — so only while that
// button shows and can be pressed, and never while the game is paused.
#pragma once

#include <snoot/reflect.h>
#include <snoot/ui.h>

namespace Level {

class ControlKeys final : public snoot::Component {
    SNOOT_COMPONENT("Level.ControlKeys")
  public:
    snoot::Ref<snoot::UiButton> restartButton;
    snoot::Ref<snoot::UiButton> hintButton;
    static void Describe(snoot::Fields<ControlKeys>& f);

  protected:
    void Update() override;

  private:
    bool _restartWasHeld = false;
    bool _hintWasHeld = false;
};

}  // namespace Level
