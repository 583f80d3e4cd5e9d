// ColourSafeMark: a mark drawn over a piece of the level while the player has colour-safe cues on, so that
// what it is never lives in colour alone: a hazard triangle on spikes, saws and lasers, a target on a monster
// to kill, a heart on a creature to spare. It sits on its own object with the mark's SpriteRenderer and
// switches that renderer on and off; a mark under a character's picture goes when the character dies.
#pragma once

#include <snoot/reflect.h>
#include <snoot/render.h>

namespace Level {

class ColourSafeMark final : public snoot::Component {
    SNOOT_COMPONENT("Level.ColourSafeMark")
  public:
    static void Describe(snoot::Fields<ColourSafeMark>& /*f*/) {}

  protected:
    void OnEnable() override { Show(); }
    void LateUpdate() override { Show(); }

  private:
    void Show();
};

// Whether the player asked for colour-safe cues (false in a scene without settings).
bool ColourSafeOn();

}  // namespace Level
