// GoalBanner: the small banner of the gameplay screen that says what the level wants ("Get rid of the
// monster"), built from what the level counts (goal_phrases.h). It shows for showSeconds as each level
// starts (the gameplay screen shown) and again whenever the level's help is asked. A level with a creature to
// spare says so on a second line, and while the banner shows a pointer bobs over that creature.
#pragma once

#include <optional>
#include <vector>

#include <snoot/connection.h>
#include <snoot/game_object.h>
#include <snoot/reflect.h>
#include <snoot/timers.h>
#include <snoot/ui.h>

namespace Level {

class GoalBanner final : public snoot::Component {
    SNOOT_COMPONENT("Level.GoalBanner")
  public:
    snoot::Ref<snoot::GameObject> panel;
    snoot::Ref<snoot::UiText> goalText;
    snoot::Ref<snoot::UiText> spareText;
    snoot::Ref<snoot::GameObject> pointer;  // UI marker placed over the creature to spare
    float showSeconds = 2.5f;

    void Show();
    bool IsShown() const { return panel && panel->ActiveSelf(); }

    static void Describe(snoot::Fields<GoalBanner>& f);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void Hide();
    snoot::ScopedConnection _helpLink;
    snoot::TimerHandle _hide;
    snoot::Ref<snoot::GameObject> _creature;  // the first creature to spare of the level, if any
    std::optional<float> _goalLineY;          // where the scene puts the goal line for two lines
    std::optional<float> _bannerY;            // where the scene puts the banner
};

}  // namespace Level
