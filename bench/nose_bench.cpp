// The nose's cost: one physics step of a stretching nose with a trail of 10 000 points against an empty one
// (the step must not grow with the trail), and one frame of the busiest test level with the nose going to and
// fro — simulated only, and drawn as well (headless, at the 1080x1920 reference).
//
// Both run the shipped main scene with its controllers and screens; the levels are the test levels of
// tests/fixtures/levels, read with the game's prefabs from a scratch copy of the content folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include <unistd.h>

#include <snoot/assets.h>
#include <snoot/audio_device.h>
#include <snoot/audio_system.h>
#include <snoot/content.h>
#include <snoot/engine.h>
#include <snoot/input_system.h>
#include <snoot/log.h>
#include <snoot/physics_system.h>
#include <snoot/render_system.h>
#include <snoot/renderer.h>
#include <snoot/services.h>

#include "bench/source_root.h"
#include "game/boot.h"
#include "game/level/level_global_state_controller.h"
#include "game/level/levels_controller.h"
#include "game/nose/line_render_drawer.h"
#include "game/nose/nose_move.h"

namespace fs = std::filesystem;

namespace {

struct ScratchContent {
    fs::path root = fs::temp_directory_path() / ("snoot-nose-bench-" + std::to_string(::getpid()));
    ScratchContent() {
        fs::path source = BenchSupport::SourceRoot();
        fs::remove_all(root);
        fs::create_directories(root);
        auto mirror = [](const fs::path& from, const fs::path& to) {
            std::error_code ec;
            fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
            if (ec) fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        };
        for (const auto& entry : fs::directory_iterator(source / "content"))
            if (entry.is_directory()) mirror(entry.path(), root / entry.path().filename());
        mirror(source / "tests/fixtures/levels", root / "levels/tests");
    }
    ~ScratchContent() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

const std::string& ContentRoot() {
    static ScratchContent scratch;
    static const std::string root = scratch.root.string();
    return root;
}

// The shipped main scene with a test level started as the levels menu starts one.
struct LevelRun {
    snoot::Engine engine;
    snoot::InputSystem* input = nullptr;
    snoot::TypeRegistry registry;
    std::unique_ptr<snoot::ContentLibrary> library;

    explicit LevelRun(const std::string& level, bool drawn = false) {
        engine.GetLog().SetConsole(false);
        engine.AddSystem(std::make_unique<snoot::EventStream>());
        input = engine.AddSystem(std::make_unique<snoot::InputSystem>());
        auto* audio = engine.AddSystem(std::make_unique<snoot::AudioSystem>(snoot::MakeVirtualAudioDevice()));
        engine.AddSystem(std::make_unique<snoot::PhysicsSystem>());
        if (drawn) {
            std::string error;
            auto renderer = snoot::Renderer::CreateHeadless(&error);
            if (!renderer) throw std::runtime_error(error);
            engine.AddSystem(std::make_unique<snoot::RenderSystem>(std::move(renderer), 1080, 1920));
        }
        Game::RegisterTypes(registry);
        Game::RegisterArt(engine);
        library = std::make_unique<snoot::ContentLibrary>(ContentRoot(), registry);
        snoot::RegisterStandardAssetKinds(*library, audio);
        std::string error;
        const snoot::Template* main = library->LoadTemplate("scenes/main.json", &error);
        const snoot::Template* tmpl = library->LoadTemplate("levels/tests/" + level, &error);
        if (!main || !tmpl) throw std::runtime_error(error);
        engine.GetScene().Load(*main);
        Run(1.5);  // start-up: the loading screen, then the main menu
        Level::LevelsController::Instance()->levels = {tmpl};
        if (!Game::StartLevel(0)) throw std::runtime_error("the main scene cannot start a level");
        Run(2.2);  // the level's loading pause, then the gameplay screen
        if (!Level::LevelGlobalStateController::Instance()->isGamePlay)
            throw std::runtime_error("the gameplay screen did not show");
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) engine.Frame(1.0 / 60);
    }
    template <class T>
    T& Find() {
        T* c = engine.GetScene().FindFirstObjectOfType<T>();
        if (!c) throw std::runtime_error("no " + std::string(T::kTypeName) + " in the level");
        return *c;
    }
};

// One 0.02 s frame — exactly one physics step — of the dog-only test level, the nose stretching upwards and
// recording every step, its trail held at the argument's length (refilled outside the timing).
void BM_NoseStepWithTrail(benchmark::State& state) {
    const size_t trail = static_cast<size_t>(state.range(0));
    LevelRun run("dog_only.json");
    auto& drawer = run.Find<Level::LineRenderDrawer>();
    drawer.addToMassiveInterval = 0;
    run.input->SetScriptStick(snoot::Vec2{0, 1});
    run.Run(0.2);  // past the start poses: steering
    auto fit = [&] {
        while (drawer.GetPoints().size() > trail) drawer.ReturnLinePoint();
        for (size_t i = drawer.GetPoints().size(); i < trail; ++i)
            drawer.SetLinePoint({0, static_cast<float>(i) * 0.01f, 0}, {}, true);
    };
    fit();
    long sinceFit = 0;
    for (auto _ : state) {
        run.engine.Frame(0.02);
        if (++sinceFit == 1000) {
            state.PauseTiming();
            fit();
            sinceFit = 0;
            state.ResumeTiming();
        }
    }
    if (run.Find<Level::NoseMove>().NoseReturned()) state.SkipWithError("the nose stopped stretching");
    state.counters["trail"] = static_cast<double>(drawer.GetPoints().size());
}
BENCHMARK(BM_NoseStepWithTrail)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One 1/60 s frame of the busiest test level: four roaring monsters, a shuttling chain saw, a swinging anvil,
// hooks, bombs, a laser, a platform, spikes, a hatch, stones, pizza, a chest, boxes and gloves, with the nose
// stretching for 0.4 s and resting for 0.3 s in turn.
void BusyFrames(benchmark::State& state, bool drawn) {
    LevelRun run("busy.json", drawn);
    long frame = 0;
    for (auto _ : state) {
        long phase = frame++ % 42;
        if (phase == 0) run.input->SetScriptStick(snoot::Vec2{0, 1});
        if (phase == 24) run.input->SetScriptStick(std::nullopt);
        run.engine.Frame(1.0 / 60);
    }
    if (!Level::LevelGlobalStateController::Instance()->isGamePlay) state.SkipWithError("the level ended");
}
void BM_BusiestLevelFrame(benchmark::State& state) {
    BusyFrames(state, false);
}
void BM_BusiestLevelFrameDrawn(benchmark::State& state) {
    BusyFrames(state, true);
}
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusiestLevelFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
