// LevelAnimationsController: the level's characters take a mood when the level starts (boys afraid and
// monsters idle in a Monsters level, boys idle in a Pizza level; the dog without its nose) and react to the
// first end of the level (a win: the boys cheer; a loss in a Monsters level: the monsters cheer). On the
// object of the level's LevelInfoHolder. Its registration on the end broadcast ends with it.
#pragma once

#include <vector>

#include <snoot/connection.h>
#include <snoot/reflect.h>

#include "game/level/animation_controller.h"

namespace Level {

class LevelInfoHolder;

class LevelAnimationsController final : public snoot::Component {
    SNOOT_COMPONENT("Level.LevelAnimationsController")
  public:
    snoot::Ref<AnimationController> dogAnim;
    std::vector<snoot::Ref<AnimationController>> boyAnims;
    std::vector<snoot::Ref<AnimationController>> monsterAnims;

    static void Describe(snoot::Fields<LevelAnimationsController>& f);

  protected:
    void Start() override;

  private:
    void CompleteAnimation(bool isWin);

    snoot::Ref<LevelInfoHolder> _levelInfoHolder;
    snoot::ScopedConnection _endLink;
};

}  // namespace Level
