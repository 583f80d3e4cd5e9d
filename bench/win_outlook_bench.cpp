// What the stuck prompt's question costs: one Level::AssessWin (the win outlook the prompt asks four times a
// second while a level is played, and explore asks after each simple input) on the busiest shipped levels as
// they start, the whole main scene loaded around them.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include <snoot/assets.h>
#include <snoot/audio_device.h>
#include <snoot/audio_system.h>
#include <snoot/content.h>
#include <snoot/engine.h>
#include <snoot/input_system.h>
#include <snoot/log.h>
#include <snoot/physics_system.h>
#include <snoot/services.h>

#include "bench/shipped_levels.h"
#include "bench/source_root.h"
#include "game/boot.h"
#include "game/mechanisms/win_outlook.h"

namespace {

void Outlook(benchmark::State& state, const char* stem) {
    snoot::Engine engine;
    engine.GetLog().SetConsole(false);
    std::string screen;
    auto* events = engine.AddSystem(std::make_unique<snoot::EventStream>());
    engine.AddSystem(std::make_unique<snoot::InputSystem>());
    auto* audio = engine.AddSystem(std::make_unique<snoot::AudioSystem>(snoot::MakeVirtualAudioDevice()));
    engine.AddSystem(std::make_unique<snoot::PhysicsSystem>());
    events->AddListener([&](const nlohmann::ordered_json& e) {
        if (e["event"] == "screen") screen = e["name"].get<std::string>();
    });
    snoot::TypeRegistry registry;
    Game::RegisterTypes(registry);
    snoot::ContentLibrary library(BenchSupport::SourceRoot() / "content", registry);
    snoot::RegisterStandardAssetKinds(library, audio);
    std::string error;
    const snoot::Template* main = library.LoadTemplate("scenes/main.json", &error);
    if (!main) throw std::runtime_error(error);
    engine.GetScene().Load(*main);
    for (int i = 0; screen != "MainCanvas" && i < 600; ++i) engine.Frame(1.0 / 60);
    if (!Game::StartLevel(BenchSupport::LevelIndex(stem))) throw std::runtime_error("no level");
    for (int i = 0; screen != Game::kGameplayScreen && i < 600; ++i) engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    for (auto _ : state) benchmark::DoNotOptimize(Level::AssessWin(engine.GetScene()).possible);
    engine.Shutdown();
}

BENCHMARK_CAPTURE(Outlook, level17_busy, "level17")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Outlook, level08_stone, "level08")->Unit(benchmark::kMicrosecond);

}  // namespace
