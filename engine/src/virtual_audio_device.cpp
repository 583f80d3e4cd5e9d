// The silent twin of the mixer device: voices live on the game clock only, so the tests and the headless
// runner see exactly when a sound would have ended, independent of any sound card.
#include <unordered_map>
#include <vector>

#include <snoot/audio_device.h>

#include "audio_clip_info.h"

namespace snoot {
namespace {

class VirtualAudioDevice final : public AudioDevice {
  public:
    ClipId LoadClip(const std::string& path, std::string* error) override {
        double seconds = 0.0;
        if (!internal::ReadWavSeconds(path, &seconds, error)) return -1;
        _clipSeconds.push_back(seconds);
        return static_cast<ClipId>(_clipSeconds.size() - 1);
    }

    double ClipSeconds(ClipId clip) const override { return IsClip(clip) ? _clipSeconds[clip] : 0.0; }

    VoiceId Play(ClipId clip, bool loop, double now) override {
        if (!IsClip(clip)) return 0;
        ForgetEndedVoices(now);
        const VoiceId voice = ++_lastVoice;
        _voices.emplace(voice, Voice{clip, now, loop});
        return voice;
    }

    void Stop(VoiceId voice) override { _voices.erase(voice); }

    bool IsPlaying(VoiceId voice, double now) const override {
        auto it = _voices.find(voice);
        return it != _voices.end() && IsPlaying(it->second, now);
    }

    void SetMasterVolume(float volume) override { _masterVolume = internal::ClampVolume(volume); }
    float MasterVolume() const override { return _masterVolume; }

  private:
    struct Voice {
        ClipId clip;
        double start;
        bool loop;
    };

    bool IsClip(ClipId clip) const { return clip >= 0 && static_cast<size_t>(clip) < _clipSeconds.size(); }

    bool IsPlaying(const Voice& voice, double now) const {
        return voice.loop || now - voice.start < _clipSeconds[voice.clip];
    }

    // Keeps the table as small as the number of sounding voices; the game clock only moves forward.
    void ForgetEndedVoices(double now) {
        std::erase_if(_voices, [&](const auto& entry) { return !IsPlaying(entry.second, now); });
    }

    std::vector<double> _clipSeconds;
    std::unordered_map<VoiceId, Voice> _voices;
    VoiceId _lastVoice = 0;
    float _masterVolume = 1.0f;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeVirtualAudioDevice() {
    return std::make_unique<VirtualAudioDevice>();
}

}  // namespace snoot
