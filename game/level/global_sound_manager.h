// GlobalSoundManager: the game's one sound switch (stored under "Sound" as 1/0, on when nothing is stored),
// the background music and the shared sound sources (nose, click, end of level, destroyed box).
//
// The switch sets the master volume to 1 or 0, so every sound, the music included, goes silent when it is
// off; the components that play their own sounds also read SoundState and stay silent. Before its first frame
// it applies the stored switch (writing it back) and starts the music if the switch is on. Scene singleton.
#pragma once

#include <snoot/audio.h>
#include <snoot/reflect.h>

#include "game/core/prefs_value.h"
#include "game/core/singleton.h"

namespace Level {

class GlobalSoundManager final : public Core::Singleton<GlobalSoundManager> {
    SNOOT_COMPONENT("Level.GlobalSoundManager")
  public:
    Core::PrefsValue<bool> SoundState{"Sound", true};
    snoot::Ref<snoot::AudioSource> bgMusic;
    snoot::Ref<snoot::AudioSource> noseMove;
    snoot::Ref<snoot::AudioSource> buttonSound;
    snoot::Ref<snoot::AudioSource> endGame;
    snoot::AssetRef<snoot::AudioClip> winSound;
    snoot::AssetRef<snoot::AudioClip> loseSound;
    snoot::Ref<snoot::AudioSource> destroyBox;
    // A coin spent in a shop (a skin or a decoration bought).
    snoot::AssetRef<snoot::AudioClip> purchaseSound;

    // Stores the switch, starts the music when it is on and not playing, sets the master volume to 1 or 0.
    void SetSoundState(bool value);
    bool IsSoundOn() { return SoundState.Value(); }

    // While the nose moves: plays the nose sound unless it is playing already (never restarted mid-way).
    void PlayNoseMove();
    void PlayClickSound();
    void PlayDestroyBoxSound(snoot::AssetRef<snoot::AudioClip> clip);
    void PlayEndSound(bool isWin);
    // An effect of its own (a chest, a cut rope, a falling dog…): a one-shot voice, so effects in one frame
    // overlap instead of cutting each other off. Silent while the switch is off; nothing without a clip.
    void PlayEffect(const snoot::AssetRef<snoot::AudioClip>& clip);
    void PlayPurchaseSound() { PlayEffect(purchaseSound); }
    // A temporary mute for an interruption of play; UnmuteAD restores the switch as it was.
    void MuteForAD();
    void UnmuteAD();

    static void Describe(snoot::Fields<GlobalSoundManager>& f);

  protected:
    void Start() override;

  private:
    bool _buffer = false;
};

// The click of a menu button, when the scene has a sound manager (a test scene may not).
void PlayClick();
// The purchase sound, when the scene has a sound manager.
void PlayPurchase();
// An effect through the sound manager's PlayEffect, when the scene has one.
void PlayEffectSound(const snoot::AssetRef<snoot::AudioClip>& clip);

}  // namespace Level
