// GameSettings: applies the player's stored language and text size when the scene loads, and asks the engine
// for a target frame rate before the first frame when the scene says so.
#pragma once

#include <cstdint>

#include <snoot/component.h>
#include <snoot/reflect.h>

namespace Level {

class GameSettings final : public snoot::Component {
    SNOOT_COMPONENT("Level.GameSettings")
  public:
    bool onTargetFrameRate = false;
    int32_t frameRate = 60;

    static void Describe(snoot::Fields<GameSettings>& f) {
        f.Field("onTargetFrameRate", &GameSettings::onTargetFrameRate)
            .Field("frameRate", &GameSettings::frameRate);
    }

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Level
