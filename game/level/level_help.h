// LevelHelp: the level's help. One per level (scene singleton found anew for each level). A permanent hint
// arrow shows from the level's first frame; otherwise EnableHelp (the "?") shows it for helpTime seconds
// (each call its own timer, bound to this object). EnableHelp also plays the level's ghost — the way the nose
// tip went in the recorded win, a dotted line drawn by a GhostHint child made before the first frame — and
// tells OnHelpShown's subscribers (the goal banner) that help was asked. A level with neither a hint line nor
// a ghost only raises OnHelpShown.
#pragma once

#include <snoot/event.h>
#include <snoot/reflect.h>

#include "game/core/singleton.h"
#include "game/level/ghost_path.h"

namespace Level {

class GhostHint;

class LevelHelp final : public Core::Singleton<LevelHelp> {
    SNOOT_COMPONENT("Level.LevelHelp")
  public:
    bool itsPermanent = false;
    snoot::Ref<snoot::GameObject> HelpLine;
    float helpTime = 4;
    snoot::AssetRef<GhostPath> ghost;  // the recorded win's tip path (none: no ghost)

    snoot::Event<> OnHelpShown;

    void EnableHelp();
    // The "?" has something to show beyond the banner: the ghost, or a hint line that is not always shown.
    bool HasHelpToAsk() const { return ghost || (HelpLine && !itsPermanent); }
    // The ghost's drawer, made on first need (before the first frame at the latest); null without a ghost.
    GhostHint* Ghost();

    static void Describe(snoot::Fields<LevelHelp>& f) {
        f.Field("itsPermanent", &LevelHelp::itsPermanent)
            .Field("HelpLine", &LevelHelp::HelpLine)
            .Field("helpTime", &LevelHelp::helpTime)
            .Field("ghost", &LevelHelp::ghost);
    }

  protected:
    void Start() override;

  private:
    snoot::Ref<GhostHint> _ghost;
};

}  // namespace Level
