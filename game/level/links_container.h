// LinksContainer: scene links other parts read — the on-screen joystick (the nose), the coin counter whose
// position chest coins fly to, and the gameplay UI object chest coins are created under. No behaviour.
#pragma once

#include <snoot/input.h>
#include <snoot/reflect.h>

#include "game/core/singleton.h"

namespace Level {

class LinksContainer final : public Core::Singleton<LinksContainer> {
    SNOOT_COMPONENT("Level.LinksContainer")
  public:
    snoot::Ref<snoot::Joystick> Joystick;
    snoot::Ref<snoot::GameObject> CoinsPanel;
    snoot::Ref<snoot::GameObject> GamePlayCanvas;

    static void Describe(snoot::Fields<LinksContainer>& f) {
        f.Field("Joystick", &LinksContainer::Joystick, snoot::Required)
            .Field("CoinsPanel", &LinksContainer::CoinsPanel, snoot::Required)
            .Field("GamePlayCanvas", &LinksContainer::GamePlayCanvas, snoot::Required);
    }
};

}  // namespace Level
