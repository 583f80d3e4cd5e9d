// The virtual device sits under every headless run: the cost of starting a sound and of the per-step
// is-playing checks, with a handful of voices sounding as in a busy level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <snoot/audio_device.h>

namespace {

// CMake compiles this file by its absolute path, so the repository is two folders up from it.
std::string ShippedClick() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "content" / "sounds" / "click.wav")
        .string();
}

void BM_VirtualPlayAndCheck(benchmark::State& state) {
    auto audio = snoot::MakeVirtualAudioDevice();
    std::string error;
    const snoot::ClipId clip = audio->LoadClip(ShippedClick(), &error);
    if (clip < 0) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto voices = static_cast<int>(state.range(0));
    double now = 0.0;
    for (int i = 0; i < voices; ++i) audio->Play(clip, true, now, 1.0f);
    for (auto _ : state) {
        now += 0.02;
        const snoot::VoiceId voice = audio->Play(clip, false, now, 1.0f);
        benchmark::DoNotOptimize(audio->IsPlaying(voice, now + 0.01));
    }
}
BENCHMARK(BM_VirtualPlayAndCheck)->Arg(1)->Arg(16)->Arg(64);

void BM_VirtualLoadClip(benchmark::State& state) {
    auto audio = snoot::MakeVirtualAudioDevice();
    const std::string path = ShippedClick();
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(audio->LoadClip(path, &error));
}
BENCHMARK(BM_VirtualLoadClip);

}  // namespace
