// The real audio device over SDL2_mixer. Every voice gets a channel of its own; when all channels are busy
// the device allocates more instead of cutting a sound off. A voice id carries its channel, so no table of
// voices has to grow: id = serial * kMostChannels + channel + 1, and a channel remembers the id it plays.
#include <array>
#include <atomic>
#include <cmath>
#include <vector>

#include <SDL.h>

#include <snoot/audio_device.h>

#include "audio_clip_info.h"
#include "mixer_library.h"
#include "voice_mix.h"

namespace snoot {
namespace {

constexpr int kFirstChannels = 32;
// A ceiling far above anything the game sounds at once; past it Play refuses rather than steals a channel.
constexpr int kMostChannels = 1024;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: short enough for a click to feel immediate

// SDL_mixer keeps one set of channels per process, so two open devices would play over each other's voices.
std::atomic<bool> mixerInUse{false};

// Loaded by OpenMixerAudioDevice before any device exists.
const internal::MixerLibrary& Mixer() {
    return *internal::LoadMixerLibrary(nullptr);
}

class MixerAudioDevice final : public AudioDevice {
  public:
    MixerAudioDevice()
        : _channelVoice(static_cast<size_t>(Mixer().AllocateChannels(kFirstChannels)), 0),
          _channelVolume(_channelVoice.size(), 0.0f),
          _channelGroup(_channelVoice.size(), AudioGroup::Effects),
          _channelPeak(_channelVoice.size(), 0.0f) {
        Mixer().MasterVolume(MIX_MAX_VOLUME);
    }

    ~MixerAudioDevice() override {
        Mixer().HaltChannel(-1);  // no channel may still read a chunk once it is freed
        for (Mix_Chunk* chunk : _chunks) Mixer().FreeChunk(chunk);
        Mixer().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixerInUse = false;
    }

    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    ClipId LoadClip(const std::string& path, std::string* error) override {
        Mix_Chunk* chunk = Mixer().LoadWAV(path.c_str());
        if (chunk == nullptr) {
            internal::SetClipError(error, path, SDL_GetError());
            return -1;
        }
        if (chunk->alen == 0) {
            Mixer().FreeChunk(chunk);
            internal::SetClipError(error, path, "the file holds no samples");
            return -1;
        }
        _chunks.push_back(chunk);
        _peaks.push_back(ChunkPeak(*chunk));
        return static_cast<ClipId>(_chunks.size() - 1);
    }

    double ClipSeconds(ClipId clip) const override {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (!IsClip(clip) || Mixer().QuerySpec(&frequency, &format, &channels) == 0) return 0.0;
        const int frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
        return static_cast<double>(_chunks[clip]->alen) / frameBytes / frequency;
    }

    VoiceId Play(ClipId clip, bool loop, double now, float volume, AudioGroup group) override {
        if (!IsClip(clip) || group == AudioGroup::Count) return 0;
        ForgetEndedVoices();
        const int loops = loop ? -1 : 0;
        // Silent until the crowd's gain is set below, so the first samples are never mixed too loud.
        int channel = FreeChannel();
        while (channel < 0 && Grow()) channel = FreeChannel();
        if (channel < 0) return 0;
        Mixer().Volume(channel, 0);
        if (Mixer().PlayChannel(channel, _chunks[clip], loops) < 0) return 0;
        const VoiceId voice = ++_serial * kMostChannels + channel + 1;
        const auto slot = static_cast<size_t>(channel);
        _channelVoice[slot] = voice;
        _channelVolume[slot] = internal::ClampVolume(volume);
        _channelGroup[slot] = group;
        _channelPeak[slot] = _peaks[clip];
        _mix.Add(voice, _peaks[clip], ScaledVolume(slot));
        ApplyGains(now);
        return voice;
    }

    void Update(double now) override {
        if (ForgetEndedVoices()) ApplyGains(now);
    }

    float VoiceGain(VoiceId voice, double now) const override {
        const int channel = ChannelOf(voice);
        if (channel < 0 || !IsPlaying(voice, now)) return 0.0f;
        return static_cast<float>(ScaledVolume(static_cast<size_t>(channel)) * _mix.Headroom());
    }

    void Stop(VoiceId voice) override {
        const int channel = ChannelOf(voice);
        if (channel < 0) return;
        Mixer().HaltChannel(channel);
        _mix.Remove(voice);
    }

    bool IsPlaying(VoiceId voice, double /*now*/) const override {
        const int channel = ChannelOf(voice);
        return channel >= 0 && Mixer().Playing(channel) != 0;
    }

    void SetMasterVolume(float volume) override {
        _masterVolume = internal::ClampVolume(volume);
        Mixer().MasterVolume(static_cast<int>(std::lround(_masterVolume * MIX_MAX_VOLUME)));
    }
    float MasterVolume() const override { return _masterVolume; }

    void SetGroupGain(AudioGroup group, float gain) override {
        if (group == AudioGroup::Count) return;
        _groupGain[static_cast<size_t>(group)] = internal::ClampVolume(gain);
        for (size_t c = 0; c < _channelVoice.size(); ++c)
            if (_channelVoice[c] != 0 && _channelGroup[c] == group)
                _mix.Add(_channelVoice[c], _channelPeak[c], ScaledVolume(c));
        ApplyGains(0);
    }
    float GroupGain(AudioGroup group) const override {
        return group == AudioGroup::Count ? 0.0f : _groupGain[static_cast<size_t>(group)];
    }

  private:
    // The channel's voice volume under its group's gain.
    float ScaledVolume(size_t channel) const {
        return _channelVolume[channel] * GroupGain(_channelGroup[channel]);
    }

    bool IsClip(ClipId clip) const { return clip >= 0 && static_cast<size_t>(clip) < _chunks.size(); }

    static float ChunkPeak(const Mix_Chunk& chunk) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (Mixer().QuerySpec(&frequency, &format, &channels) == 0) return 1.0f;
        return internal::PeakOf(chunk.abuf, chunk.alen, format, channels, frequency);
    }

    int FreeChannel() const {
        for (size_t c = 0; c < _channelVoice.size(); ++c)
            if (Mixer().Playing(static_cast<int>(c)) == 0) return static_cast<int>(c);
        return -1;
    }

    // True when a voice has ended since the last look (its share of the crowd is given back).
    bool ForgetEndedVoices() {
        bool any = false;
        for (size_t c = 0; c < _channelVoice.size(); ++c) {
            if (_channelVoice[c] == 0 || Mixer().Playing(static_cast<int>(c)) != 0) continue;
            _mix.Remove(_channelVoice[c]);
            _channelVoice[c] = 0;
            any = true;
        }
        return any;
    }

    // Rounds down, so the channels together never add up past the mix's ceiling.
    void ApplyGains(double /*now*/) {
        const double headroom = _mix.Headroom();
        for (size_t c = 0; c < _channelVoice.size(); ++c) {
            if (_channelVoice[c] == 0) continue;
            const int level = static_cast<int>(std::floor(ScaledVolume(c) * headroom * MIX_MAX_VOLUME));
            Mixer().Volume(static_cast<int>(c), level);
        }
    }

    // The channel that still belongs to this voice, or -1 once another voice has taken it over.
    int ChannelOf(VoiceId voice) const {
        if (voice <= 0) return -1;
        const auto channel = static_cast<size_t>((voice - 1) % kMostChannels);
        return channel < _channelVoice.size() && _channelVoice[channel] == voice ? static_cast<int>(channel)
                                                                                 : -1;
    }

    bool Grow() {
        const size_t now = _channelVoice.size();
        if (now >= static_cast<size_t>(kMostChannels)) return false;
        const int wanted = static_cast<int>(std::min(now * 2, static_cast<size_t>(kMostChannels)));
        const int got = Mixer().AllocateChannels(wanted);
        if (got <= static_cast<int>(now)) return false;
        _channelVoice.resize(static_cast<size_t>(got), 0);
        _channelVolume.resize(static_cast<size_t>(got), 0.0f);
        _channelGroup.resize(static_cast<size_t>(got), AudioGroup::Effects);
        _channelPeak.resize(static_cast<size_t>(got), 0.0f);
        return true;
    }

    std::vector<Mix_Chunk*> _chunks;
    std::vector<float> _peaks;              // by clip
    std::vector<VoiceId> _channelVoice;     // by channel: the voice last started there (0 once it has ended)
    std::vector<float> _channelVolume;      // by channel: that voice's own volume
    std::vector<AudioGroup> _channelGroup;  // by channel: that voice's group
    std::vector<float> _channelPeak;        // by channel: the peak of that voice's clip
    std::array<float, static_cast<size_t>(AudioGroup::Count)> _groupGain{1.0f, 1.0f};
    internal::VoiceMix _mix;
    VoiceId _serial = 0;
    float _masterVolume = 1.0f;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenMixerAudioDevice(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = "cannot open the audio device: " + why;
        return nullptr;
    };
    std::string missing;
    if (!internal::LoadMixerLibrary(&missing)) return fail(missing);
    if (mixerInUse.exchange(true)) return fail("another mixer audio device is open already");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        mixerInUse = false;
        return fail(SDL_GetError());
    }
    if (Mixer().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixerInUse = false;
        return fail(why);
    }
    return std::make_unique<MixerAudioDevice>();
}

}  // namespace snoot
