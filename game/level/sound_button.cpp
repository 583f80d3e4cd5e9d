/*
 * Shows the sound switch as a pair of pictures and flips it on a click. The state lives in
 * GlobalSoundManager alone; the button keeps no copy and reads it again each time it draws itself.
 * Awake has to come before OnEnable, because ShowState uses the manager found there.
 */
#include "game/level/sound_button.h"

#include <snoot/delegate.h>
#include <snoot/game_object.h>

#include "game/level/global_sound_manager.h"

namespace Level {

void SoundButton::Describe(snoot::Fields<SoundButton>& f) {
    f.Field("onSpriteBg", &SoundButton::onSpriteBg)
        .Field("offSpriteBg", &SoundButton::offSpriteBg)
        .Field("onSpriteIcon", &SoundButton::onSpriteIcon)
        .Field("offSpriteIcon", &SoundButton::offSpriteIcon)
        .Field("bgImage", &SoundButton::bgImage, snoot::Required)
        .Field("iconImage", &SoundButton::iconImage, snoot::Required);
}

void SoundButton::Awake() {
    _globalSoundManager = GlobalSoundManager::Instance();
    _button = GetGameObject().GetComponent<snoot::UiButton>();
    // The button is optional: without a UiButton on the object the pictures still show the state,
    // but no click arrives.
    if (_button) _links.push_back(_button->onClick.Subscribe(snoot::Bind<&SoundButton::OnClick>(this)));
}

void SoundButton::OnEnable() {
    // Read again on every showing, so a switch changed elsewhere while the button was hidden is
    // picked up.
    ShowState();
}

void SoundButton::OnClick() {
    _globalSoundManager->SetSoundState(!_globalSoundManager->IsSoundOn());
    ShowState();
}

void SoundButton::ShowState() {
    bool on = _globalSoundManager->IsSoundOn();
    bgImage->sprite = on ? onSpriteBg : offSpriteBg;
    iconImage->sprite = on ? onSpriteIcon : offSpriteIcon;
}

}  // namespace Level
