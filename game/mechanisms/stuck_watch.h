// StuckWatch: the "Stuck? Try again" prompt of the gameplay screen. While a level is played (and has not
// ended) it asks the level's win outlook (win_outlook.h) four times a second; once two asks in a row find the
// win out of reach, it shows `prompt` and emits a "stuck" event with the reason, so the player hears it
// within a second of the level becoming unwinnable. The prompt's button restarts the level. A new level (the
// gameplay screen shown again) hides it.
#pragma once

#include <vector>

#include <snoot/connection.h>
#include <snoot/game_object.h>
#include <snoot/reflect.h>
#include <snoot/timers.h>
#include <snoot/ui.h>

namespace Level {

class StuckWatch final : public snoot::Component {
    SNOOT_COMPONENT("Level.StuckWatch")
  public:
    static constexpr double kCheckSeconds = 0.25;
    static constexpr int kStrikes = 2;  // asks in a row that find the level lost before the prompt shows

    snoot::Ref<snoot::GameObject> prompt;
    snoot::Ref<snoot::UiButton> restartButton;

    bool IsShown() const { return prompt && prompt->ActiveSelf(); }
    void Check();  // one ask (the timer's tick)

    static void Describe(snoot::Fields<StuckWatch>& f);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Hide();
    std::vector<snoot::ScopedConnection> _links;
    snoot::TimerHandle _timer;
    int _strikes = 0;
};

}  // namespace Level
