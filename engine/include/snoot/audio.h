// Audio: clips (WAV assets), audio sources on objects, and the master volume.
//
// In the window the clips play through SDL2_mixer; headless and in tests a virtual device plays nothing but
// keeps IsPlaying true for the clip's length on the game clock (looping clips until stopped). Every sound
// that starts is announced to the audio system's listeners (the headless runner writes it as a "sound"
// event).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <snoot/audio_device.h>
#include <snoot/component.h>
#include <snoot/reflect.h>

namespace snoot {

// A loaded WAV file; `name` is its file name without folder and extension ("click").
struct AudioClip {
    static constexpr std::string_view kAssetKind = "audio";
    std::string name;
    std::string path;
    int clip = -1;  // the device's clip id
    double seconds = 0;
};

class AudioSource final : public Component {
    SNOOT_COMPONENT("Engine.AudioSource")
  public:
    AssetRef<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;
    AudioGroup group = AudioGroup::Effects;  // the mixer group its voices play in

    // Starts the clip from its beginning at `volume` in `group` (stopping this source's previous voice).
    void Play();
    void Stop();
    bool IsPlaying() const;

    static void Describe(Fields<AudioSource>& f);

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    long long _voice = 0;
};

// Starts the clip once, on a voice of its own that nothing stops (for effects that may overlap, where one
// shared source would cut its previous sound off). Nothing happens without a clip or an audio system.
void PlayOneShot(const AssetRef<AudioClip>& clip, float volume = 1.0f,
                 AudioGroup group = AudioGroup::Effects);

// The master volume of every sound, 0..1 (the game's sound switch sets 0 or 1).
void SetMasterVolume(float volume);
float MasterVolume();
// A mixer group's gain, 0..1, under the master volume (1 when there is no audio system).
void SetGroupGain(AudioGroup group, float gain);
float GroupGain(AudioGroup group);

}  // namespace snoot
