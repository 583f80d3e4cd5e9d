// TutorialGuide: on its level (the first, by default) the gameplay screen's tutorial hand drags from the
// stick's rest point up the screen, over and over, until the player first touches the stick; then it goes
// for the rest of that play. It sits on the joystick, whose touch it watches.
#pragma once

#include <cstdint>

#include <snoot/input.h>
#include <snoot/reflect.h>

namespace Level {

class TutorialGuide final : public snoot::Component {
    SNOOT_COMPONENT("Level.TutorialGuide")
  public:
    snoot::Ref<snoot::GameObject> hand;  // the gameplay screen's tutorial hand
    int32_t level = 0;                   // the level index it teaches on
    snoot::Vec2 dragFrom{540, 360};      // screen points of one drag
    snoot::Vec2 dragTo{540, 620};
    float period = 1.6f;  // seconds of one drag and its pause

    bool IsShowing() const { return _showing; }
    static void Describe(snoot::Fields<TutorialGuide>& f);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Show(bool shown);
    bool _showing = false;
    float _time = 0;
};

}  // namespace Level
