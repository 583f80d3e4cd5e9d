// PlayerSettings: the player's settings, each under a preferences key of its own beside "Data" (never inside
// the progress record), read once and written at every change, so they survive restarts.
//
//   "MusicVolume", "EffectsVolume"  floats 0..1 (1 when absent): the mixer's music and effects group gains,
//                                   under the sound switch "Sound", whose master volume still mutes both
//   "Language", "TextSize"          the language and the text size, kept by game/core/text_settings.h
//   "ReducedMotion"                 1/0: no screen shake, no zoom sweeps of the camera, a quarter of the
//                                   particles, a quicker coin shower, the menu's clouds still
//   "ColourSafe"                    1/0: hazard and creature marks drawn over the art
//   "Controls"                      the player's keys and pad buttons (game/level/controls.h)
//
// A stored value out of range reads as the nearest one allowed. Scene singleton on an object that stays
// active; it applies the gains, the particle share and the key bindings when it becomes active and at every
// change.
#pragma once

#include <cstdint>
#include <string>

#include <snoot/reflect.h>

#include "game/core/prefs_value.h"
#include "game/core/singleton.h"
#include "game/level/controls.h"

namespace Level {

class PlayerSettings final : public Core::Singleton<PlayerSettings> {
    SNOOT_COMPONENT("Level.PlayerSettings")
  public:
    static constexpr float kReducedParticleShare = 0.25f;

    Core::PrefsValue<float> MusicVolume{"MusicVolume", 1.0f};
    Core::PrefsValue<float> EffectsVolume{"EffectsVolume", 1.0f};
    Core::PrefsValue<bool> ReducedMotion{"ReducedMotion", false};
    Core::PrefsValue<bool> ColourSafe{"ColourSafe", false};

    float Music() { return Volume(MusicVolume); }
    float Effects() { return Volume(EffectsVolume); }
    void SetMusic(float volume);
    void SetEffects(float volume);
    void SetReducedMotion(bool on);

    const Controls& GetControls() const { return _controls; }
    void SetControls(const Controls& controls);

    // Sets the mixer's gains, the particle share and the input's bindings from the stored values.
    void Apply();

    static void Describe(snoot::Fields<PlayerSettings>& f);

  protected:
    void OnEnable() override { Apply(); }

  private:
    static float Volume(Core::PrefsValue<float>& v);
    Core::PrefsValue<std::string> _controlsText{"Controls", ""};
    Controls _controls = Controls::Defaults();
    bool _controlsRead = false;
};

// Whether the player asked for less motion (false in a scene without settings).
bool ReducedMotionOn();

}  // namespace Level
