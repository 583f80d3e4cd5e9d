// AudioDevice: plays loaded sound clips as voices, under one master volume.
// The device owns its clips for its whole life (there is no unload). A voice is one playing of a clip; every
// Play starts a new voice from the clip's beginning, and voice ids are never reused, so a stale id simply
// reads as not playing. Call it from the main thread only.
#pragma once

#include <memory>
#include <string>

namespace snoot {

using ClipId = int;         // -1 = none
using VoiceId = long long;  // 0 = none

// The mixer's groups: every voice plays in one, and each group has a gain of its own (0..1) on top of the
// voice's volume and under the master volume, so music and effects can be set apart.
enum class AudioGroup { Effects, Music, Count };

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Loads a WAV file; -1 and error text (naming the file and why) when it cannot. A file without any
    // samples is refused too: it could never be heard, and a looping voice of it would never advance.
    virtual ClipId LoadClip(const std::string& path, std::string* error) = 0;
    // Length in seconds; 0 for an unknown clip.
    virtual double ClipSeconds(ClipId clip) const = 0;

    // Starts the clip from its beginning at `volume` (0..1, clamped); `now` is the game clock in seconds.
    // Gives 0 for an unknown clip (or when the device cannot take another voice). Voices never cut each other
    // off; instead, while the sounding voices' peaks would add up past full scale, every voice is turned down
    // by the same factor until they fit (a crowd of sounds never clips).
    virtual VoiceId Play(ClipId clip, bool loop, double now, float volume, AudioGroup group) = 0;
    VoiceId Play(ClipId clip, bool loop, double now, float volume) {
        return Play(clip, loop, now, volume, AudioGroup::Effects);
    }
    // Once a frame: forgets ended voices and lifts the crowd's turning-down as it thins.
    virtual void Update(double now) = 0;
    // The factor the voice plays at now (its volume times its group's gain times the crowd's share); 0 for a
    // voice not playing. The master volume is not in it.
    virtual float VoiceGain(VoiceId voice, double now) const = 0;
    // Stops the voice at once; an ended, stopped or unknown voice is ignored.
    virtual void Stop(VoiceId voice) = 0;
    // A one-shot voice plays for its clip's length, a looping one until stopped. The virtual device judges
    // this by `now`; the mixer device by what the sound card has actually played (and ignores `now`).
    virtual bool IsPlaying(VoiceId voice, double now) const = 0;

    // 0..1 (values outside are clamped, NaN counts as 0); applies to every voice, playing or not. A silent
    // voice still plays on.
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
    // 0..1 (clamped, NaN counts as 0), 1 until set; applies at once to the group's playing voices too. A
    // group turned down takes less of the crowd's headroom.
    virtual void SetGroupGain(AudioGroup group, float gain) = 0;
    virtual float GroupGain(AudioGroup group) const = 0;
};

// Plays nothing: IsPlaying is true for the clip's length on the game clock (looping clips until stopped). It
// still reads each WAV to know its length, so a bad file fails here as it would on the real device. For the
// tests and the headless runner.
std::unique_ptr<AudioDevice> MakeVirtualAudioDevice();

// The clips a virtual device knows (each clip's length under its id). Virtual devices made over one table
// share their clips: what one loads, every other plays under the same id, so a content library whose clips
// were loaded once serves many headless runs, each with a device (voices, volume) of its own.
class VirtualClips;
std::shared_ptr<VirtualClips> MakeVirtualClips();
std::unique_ptr<AudioDevice> MakeVirtualAudioDevice(std::shared_ptr<VirtualClips> clips);

// The real device over SDL2_mixer; nullptr and error text when no audio device can be opened, or when another
// mixer device is open already (the mixer is one per process). Closing it stops every voice.
std::unique_ptr<AudioDevice> OpenMixerAudioDevice(std::string* error);

}  // namespace snoot
