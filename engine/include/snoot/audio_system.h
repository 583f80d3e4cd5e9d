// The audio system: owns the audio device (SDL2_mixer in the window, the virtual device headless), loads clip
// assets, starts voices for audio sources and announces every sound that starts on the event stream.
#pragma once

#include <memory>
#include <string>

#include <snoot/audio.h>
#include <snoot/audio_device.h>
#include <snoot/system.h>

namespace snoot {

class AudioSystem final : public System {
  public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device) : _device(std::move(device)) {}
    AudioDevice& Device() { return *_device; }

    // Reads a WAV file into a clip; nullptr and the reason when it cannot.
    std::shared_ptr<AudioClip> LoadClip(const std::string& path, std::string* error);
    // Starts a clip from its beginning at `volume` (0..1) and emits {"event":"sound","clip":name}.
    VoiceId Play(const AudioClip& clip, bool loop, float volume = 1.0f,
                 AudioGroup group = AudioGroup::Effects);
    void Stop(VoiceId voice) { _device->Stop(voice); }
    bool IsPlaying(VoiceId voice) const;

    static AudioSystem* Current();

    // Step 1 of the frame: lets the device forget ended voices and give their headroom back.
    void BeginFrame(Engine& engine, double dt) override;

  private:
    std::unique_ptr<AudioDevice> _device;
};

}  // namespace snoot
