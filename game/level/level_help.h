// LevelHelp: the level's drawn hint. One per level (scene singleton found anew for each level). A permanent
// hint shows from the level's first frame; otherwise EnableHelp shows it for helpTime seconds (each call its
// own timer, bound to this object). A level without a hint line ignores help requests.
#pragma once

#include <snoot/reflect.h>

#include "game/core/singleton.h"

namespace Level {

class LevelHelp final : public Core::Singleton<LevelHelp> {
    SNOOT_COMPONENT("Level.LevelHelp")
  public:
    bool itsPermanent = false;
    snoot::Ref<snoot::GameObject> HelpLine;
    float helpTime = 4;

    void EnableHelp();

    static void Describe(snoot::Fields<LevelHelp>& f) {
        f.Field("itsPermanent", &LevelHelp::itsPermanent)
            .Field("HelpLine", &LevelHelp::HelpLine)
            .Field("helpTime", &LevelHelp::helpTime);
    }

  protected:
    void Start() override;
};

}  // namespace Level
