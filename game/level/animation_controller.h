// AnimationController: the one way the game switches a character's skeletal animation (the dog, the boys, the
// monsters). Each operation starts its animation looping at normal speed on track 0, replacing what played.
// The five animation names are set in the scene; an unknown name leaves the character as it was (the
// skeleton writes the error line).
#pragma once

#include <string>

#include <snoot/reflect.h>
#include <snoot/skeleton.h>

namespace Level {

class AnimationController final : public snoot::Component {
    SNOOT_COMPONENT("Level.AnimationController")
  public:
    snoot::Ref<snoot::SkeletonAnimation> _skeletonAnimation;
    std::string idle = "idle";
    std::string joy = "joy";
    std::string cry = "cry";
    std::string fear = "fear";
    std::string idleWithoutNose = "idleWithoutNose";

    void SetIdleAnim() { SetAnimation(idle, true, 1); }
    void SetJoyAnim() { SetAnimation(joy, true, 1); }
    void SetCryAnim() { SetAnimation(cry, true, 1); }
    void SetFearAnim() { SetAnimation(fear, true, 1); }
    void SetWithoutNoseAnim() { SetAnimation(idleWithoutNose, true, 1); }

    static void Describe(snoot::Fields<AnimationController>& f);

  private:
    void SetAnimation(const std::string& asset, bool loop, float timeScale);
};

}  // namespace Level
