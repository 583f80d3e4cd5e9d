/*
 * Passes sound requests from components and game code to the current engine's AudioSystem, which
 * hands them to its device. With no engine or no audio system, AudioSource and the free functions
 * do nothing, and the volume queries answer 1. An AudioSource remembers one voice, with 0 for
 * none, and stops it before starting the next; PlayOneShot keeps no voice, so nothing here can
 * stop its sound later.
 */
#include <snoot/audio.h>

#include <filesystem>

#include <snoot/audio_system.h>
#include <snoot/engine.h>
#include <snoot/services.h>

SNOOT_ENUM(snoot::AudioGroup, {"Effects", snoot::AudioGroup::Effects}, {"Music", snoot::AudioGroup::Music});

namespace snoot {

AudioSystem* AudioSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& path, std::string* error) {
    ClipId id = _device->LoadClip(path, error);
    // Only a negative id means failure. Clip id 0 is valid, unlike voice id 0, which stands for no
    // voice.
    if (id < 0) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    // The file name without folder and extension: "sfx/jump.wav" gives "jump", which Play sends in
    // its "sound" event.
    clip->name = std::filesystem::path(path).stem().string();
    clip->path = path;
    clip->clip = id;
    clip->seconds = _device->ClipSeconds(id);
    return clip;
}

VoiceId AudioSystem::Play(const AudioClip& clip, bool loop, float volume, AudioGroup group) {
    // IsPlaying reads this same clock, so the device can compare the start time with the time
    // asked about. Without an engine both are 0.
    double now = Engine::HasCurrent() ? Engine::Current().GetTime().time : 0;
    VoiceId v = _device->Play(clip.clip, loop, now, volume, group);
    EmitEvent("sound", {{"clip", clip.name}});
    return v;
}

void AudioSystem::BeginFrame(Engine& engine, double /*dt*/) {
    _device->Update(engine.GetTime().time);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    double now = Engine::HasCurrent() ? Engine::Current().GetTime().time : 0;
    return voice != 0 && _device->IsPlaying(voice, now);
}

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::Current();
    // Without a clip this returns before the Stop below, so a voice already started plays on.
    if (!audio || !clip) return;
    if (_voice) audio->Stop(_voice);
    _voice = audio->Play(*clip, loop, volume, group);
}

void PlayOneShot(const AssetRef<AudioClip>& clip, float volume, AudioGroup group) {
    if (AudioSystem* audio = AudioSystem::Current(); audio && clip) audio->Play(*clip, false, volume, group);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = AudioSystem::Current(); audio && _voice) audio->Stop(_voice);
    // Cleared even when there is no audio system to ask, so a later call never uses the old voice
    // id.
    _voice = 0;
}

bool AudioSource::IsPlaying() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio && audio->IsPlaying(_voice);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Describe(Fields<AudioSource>& f) {
    f.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("volume", &AudioSource::volume)
        .Field("group", &AudioSource::group);
}

void SetMasterVolume(float volume) {
    if (AudioSystem* audio = AudioSystem::Current()) audio->Device().SetMasterVolume(volume);
}

float MasterVolume() {
    AudioSystem* audio = AudioSystem::Current();
    return audio ? audio->Device().MasterVolume() : 1.0f;
}

}  // namespace snoot

namespace snoot {

void SetGroupGain(AudioGroup group, float gain) {
    if (AudioSystem* audio = AudioSystem::Current()) audio->Device().SetGroupGain(group, gain);
}

float GroupGain(AudioGroup group) {
    AudioSystem* audio = AudioSystem::Current();
    return audio ? audio->Device().GroupGain(group) : 1.0f;
}

}  // namespace snoot
