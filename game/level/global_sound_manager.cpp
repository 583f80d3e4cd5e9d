/*
 * Keeps the stored switch, the music and the master volume in step through SetSoundState, which
 * Start and the mute pair also use. The play methods check the switch and then their source or
 * clip, so an unset one is simply silent. The free functions at the end add a check that the
 * manager exists.
 */
#include "game/level/global_sound_manager.h"

namespace Level {

void GlobalSoundManager::Describe(snoot::Fields<GlobalSoundManager>& f) {
    f.Field("bgMusic", &GlobalSoundManager::bgMusic)
        .Field("noseMove", &GlobalSoundManager::noseMove)
        .Field("buttonSound", &GlobalSoundManager::buttonSound)
        .Field("endGame", &GlobalSoundManager::endGame)
        .Field("winSound", &GlobalSoundManager::winSound)
        .Field("loseSound", &GlobalSoundManager::loseSound)
        .Field("destroyBox", &GlobalSoundManager::destroyBox)
        .Field("purchaseSound", &GlobalSoundManager::purchaseSound);
}

void GlobalSoundManager::Start() {
    // Passing the stored value back through the setter applies the volume and the music by the
    // same path as a later change.
    SetSoundState(SoundState.Value());
}

void GlobalSoundManager::SetSoundState(bool value) {
    SoundState.SetValue(value);
    // Switching off leaves the music running: the master volume silences it and it is heard again, from where
    // it has got to, when the switch comes back on.
    if (value && bgMusic && !bgMusic->IsPlaying()) bgMusic->Play();
    snoot::SetMasterVolume(value ? 1.0f : 0.0f);
}

void GlobalSoundManager::PlayNoseMove() {
    if (IsSoundOn() && noseMove && !noseMove->IsPlaying()) noseMove->Play();
}

void GlobalSoundManager::PlayClickSound() {
    if (IsSoundOn() && buttonSound) buttonSound->Play();
}

void GlobalSoundManager::PlayDestroyBoxSound(snoot::AssetRef<snoot::AudioClip> clip) {
    if (!IsSoundOn() || !destroyBox) return;
    // All destroyed boxes share this source, so the clip has to be swapped in before Play.
    destroyBox->clip = clip;
    destroyBox->Play();
}

void GlobalSoundManager::PlayEndSound(bool isWin) {
    if (!IsSoundOn() || !endGame) return;
    // Both results share one source; a missing clip for the result is not checked here.
    endGame->clip = isWin ? winSound : loseSound;
    endGame->Play();
}

void GlobalSoundManager::PlayEffect(const snoot::AssetRef<snoot::AudioClip>& clip) {
    if (IsSoundOn() && clip) snoot::PlayOneShot(clip);
}

void PlayClick() {
    if (GlobalSoundManager::InstanceIsNotNull()) GlobalSoundManager::Instance()->PlayClickSound();
}

void PlayPurchase() {
    if (GlobalSoundManager::InstanceIsNotNull()) GlobalSoundManager::Instance()->PlayPurchaseSound();
}

void PlayEffectSound(const snoot::AssetRef<snoot::AudioClip>& clip) {
    if (GlobalSoundManager::InstanceIsNotNull()) GlobalSoundManager::Instance()->PlayEffect(clip);
}

void GlobalSoundManager::MuteForAD() {
    // Saved before the next call overwrites the stored switch; a player who had sound off gets
    // false back from UnmuteAD and stays muted.
    _buffer = IsSoundOn();
    SetSoundState(false);
}

void GlobalSoundManager::UnmuteAD() {
    SetSoundState(_buffer);
}

}  // namespace Level
