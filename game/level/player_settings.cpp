/*
 * Limits, stores and applies the player's settings. The setters write the stored value first and
 * then push it on, the volumes straight to their mixer group and the others through Apply. Apply
 * reads the gains and particle share back from the stored values, so it can be repeated at any
 * time.
 */
#include "game/level/player_settings.h"

#include <algorithm>
#include <cmath>

#include <snoot/audio.h>
#include <snoot/engine.h>
#include <snoot/input_system.h>
#include <snoot/log.h>
#include <snoot/render_system.h>

namespace Level {

void PlayerSettings::Describe(snoot::Fields<PlayerSettings>& /*f*/) {}

// NaN is tested first because std::clamp would pass it through. A stored 1.7 reads as 1, -0.2 as 0
// and NaN as 1.
float PlayerSettings::Volume(Core::PrefsValue<float>& v) {
    const float stored = v.Value();
    return std::isnan(stored) ? 1.0f : std::clamp(stored, 0.0f, 1.0f);
}

void PlayerSettings::SetMusic(float volume) {
    MusicVolume.SetValue(std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f));
    snoot::SetGroupGain(snoot::AudioGroup::Music, Music());
}

void PlayerSettings::SetEffects(float volume) {
    EffectsVolume.SetValue(std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f));
    snoot::SetGroupGain(snoot::AudioGroup::Effects, Effects());
}

void PlayerSettings::SetReducedMotion(bool on) {
    ReducedMotion.SetValue(on);
    Apply();
}

void PlayerSettings::SetControls(const Controls& controls) {
    _controls = controls;
    // Set before Apply, which would otherwise parse the stored text and replace the controls just
    // given.
    _controlsRead = true;
    _controlsText.SetValue(controls.ToText());
    Apply();
}

void PlayerSettings::Apply() {
    snoot::SetGroupGain(snoot::AudioGroup::Music, Music());
    snoot::SetGroupGain(snoot::AudioGroup::Effects, Effects());
    snoot::Engine& engine = GetEngine();
    if (auto* render = engine.GetSystem<snoot::RenderSystem>())
        render->particleShare = ReducedMotion.Value() ? kReducedParticleShare : 1.0f;
    // The text is parsed on the first Apply only, so a partly unreadable one is logged once and
    // later calls reuse _controls.
    if (!_controlsRead) {
        _controlsRead = true;
        std::string why;
        _controls = Controls::FromText(_controlsText.Value(), &why);
        if (!why.empty())
            snoot::LogError("The stored controls under \"Controls\" were read in part (" + why +
                                "); those actions keep their default inputs",
                            this);
    }
    if (auto* input = engine.GetSystem<snoot::InputSystem>()) input->SetBindings(_controls.ToKeyBindings());
}

bool ReducedMotionOn() {
    return PlayerSettings::InstanceIsNotNull() && PlayerSettings::Instance()->ReducedMotion.Value();
}

}  // namespace Level
