// The silent twin of the mixer device: voices live on the game clock only, so the tests and the headless
// runner see exactly when a sound would have ended, independent of any sound card.
#include <array>
#include <unordered_map>
#include <vector>

#include <snoot/audio_device.h>

#include "audio_clip_info.h"
#include "voice_mix.h"

namespace snoot {

// Plays no sound: a voice is a table entry whose end is worked out from its clip's length and the
// `now` that callers pass in. Loaded clips sit in a table held by shared pointer, so devices built
// on the same VirtualClips share clip ids, while voices, gains and the mix belong to one device.
// Play and SetGroupGain write a voice's loudness to the mix, and VoiceGain reads the resulting
// headroom back.
class VirtualClips {
  public:
    std::vector<internal::WavInfo> clips;
};

namespace {

class VirtualAudioDevice final : public AudioDevice {
  public:
    explicit VirtualAudioDevice(std::shared_ptr<VirtualClips> clips) : _shared(std::move(clips)) {}

    ClipId LoadClip(const std::string& path, std::string* error) override {
        internal::WavInfo info;
        if (!internal::ReadWavInfo(path, &info, error)) return -1;
        _clips.push_back(info);
        return static_cast<ClipId>(_clips.size() - 1);
    }

    double ClipSeconds(ClipId clip) const override { return IsClip(clip) ? _clips[clip].seconds : 0.0; }

    VoiceId Play(ClipId clip, bool loop, double now, float volume, AudioGroup group) override {
        if (!IsClip(clip) || group == AudioGroup::Count) return 0;
        ForgetEndedVoices(now);
        // Counted up before use, so the first voice is 1 and 0 stays free to mean that nothing was
        // started.
        const VoiceId voice = ++_lastVoice;
        const float own = internal::ClampVolume(volume);
        _voices.emplace(voice, Voice{clip, now, loop, own, group});
        _mix.Add(voice, _clips[clip].peak, own * GroupGain(group));
        return voice;
    }

    void Update(double now) override { ForgetEndedVoices(now); }

    // Removes nothing, so voices that ended since the last Play or Update still weigh on Headroom.
    // Three voices of peak 1 at volume 0.6 sum to 1.8, which gives each 0.6 * 0.9 / 1.8 = 0.3.
    float VoiceGain(VoiceId voice, double now) const override {
        auto it = _voices.find(voice);
        if (it == _voices.end() || !IsPlaying(it->second, now)) return 0.0f;
        return static_cast<float>(it->second.volume * GroupGain(it->second.group) * _mix.Headroom());
    }

    void Stop(VoiceId voice) override {
        _voices.erase(voice);
        _mix.Remove(voice);
    }

    bool IsPlaying(VoiceId voice, double now) const override {
        auto it = _voices.find(voice);
        return it != _voices.end() && IsPlaying(it->second, now);
    }

    void SetMasterVolume(float volume) override { _masterVolume = internal::ClampVolume(volume); }
    float MasterVolume() const override { return _masterVolume; }

    void SetGroupGain(AudioGroup group, float gain) override {
        if (group == AudioGroup::Count) return;
        _groupGain[static_cast<size_t>(group)] = internal::ClampVolume(gain);
        // The new gain is stored before this loop because GroupGain reads it back; Add overwrites
        // a voice's entry, so nothing is counted twice.
        for (const auto& [id, v] : _voices)
            if (v.group == group) _mix.Add(id, _clips[v.clip].peak, v.volume * GroupGain(group));
    }
    float GroupGain(AudioGroup group) const override {
        return group == AudioGroup::Count ? 0.0f : _groupGain[static_cast<size_t>(group)];
    }

  private:
    struct Voice {
        ClipId clip;
        double start;
        bool loop;
        float volume;
        AudioGroup group;
    };

    bool IsClip(ClipId clip) const { return clip >= 0 && static_cast<size_t>(clip) < _clips.size(); }

    bool IsPlaying(const Voice& voice, double now) const {
        // The end is exclusive: a 2 s clip started at 10 still plays at 11.9 and has ended at 12.
        // A looping voice ends only through Stop.
        return voice.loop || now - voice.start < _clips[voice.clip].seconds;
    }

    // Keeps the table as small as the number of sounding voices; the game clock only moves forward.
    void ForgetEndedVoices(double now) {
        // _voices and _mix must hold the same ids, so the predicate drops the mix entry along with
        // the voice.
        std::erase_if(_voices, [&](const auto& entry) {
            if (IsPlaying(entry.second, now)) return false;
            _mix.Remove(entry.first);
            return true;
        });
    }

    std::shared_ptr<VirtualClips> _shared;
    // Must stay declared after _shared: members are initialised in declaration order, and this one
    // dereferences it.
    std::vector<internal::WavInfo>& _clips = _shared->clips;
    internal::VoiceMix _mix;
    std::unordered_map<VoiceId, Voice> _voices;
    VoiceId _lastVoice = 0;
    float _masterVolume = 1.0f;
    // Names two groups only; a further AudioGroup would start at 0, silent, until it gets a value
    // here.
    std::array<float, static_cast<size_t>(AudioGroup::Count)> _groupGain{1.0f, 1.0f};
};

}  // namespace

std::shared_ptr<VirtualClips> MakeVirtualClips() {
    return std::make_shared<VirtualClips>();
}

std::unique_ptr<AudioDevice> MakeVirtualAudioDevice() {
    return MakeVirtualAudioDevice(MakeVirtualClips());
}

std::unique_ptr<AudioDevice> MakeVirtualAudioDevice(std::shared_ptr<VirtualClips> clips) {
    return std::make_unique<VirtualAudioDevice>(clips ? std::move(clips) : MakeVirtualClips());
}

}  // namespace snoot
