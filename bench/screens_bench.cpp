// What drawing every shipped screen costs: one drawn frame (the draw list built from the scene, then drawn
// headless at the 1080x1920 reference) of the main menu, the levels menu, the skins shop, the decor panel, a
// busy level in play with its solution steering the nose, and the end screen while the coins fly. The main
// menu and the busy level are drawn by the window's texture path too (SDL's software renderer into memory),
// with every raster in a texture of its own (argument 0) and from the atlas (1), counting the texture binds
// and the draw batches SDL can merge per frame.
//
// Only the drawing is timed (processor time of the drawing thread); the game's own frame runs between the
// timed draws. Each reports the median and
// p90 of its frames (ms) and how many pictures and texts were rasterised per frame: after the warm-up of a
// still screen, nothing should need rasterising again.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
#include <snoot/script.h>
#include <snoot/services.h>
#include <snoot/ui.h>

#include "bench/shipped_levels.h"
#include "bench/source_root.h"
#include "game/boot.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// A level with many mechanisms, played by its own winning script (found by its file: the list's order moves).
constexpr const char* kBusyLevel = "level17";

// The shipped game from start-up, drawn only when the benchmark asks; `wholeFrames` draws every frame whole
// (the renderer without its comparison of frames, for the figures before and after side by side).
struct GameRun {
    snoot::Engine engine;
    snoot::TypeRegistry registry;
    std::unique_ptr<snoot::ContentLibrary> library;
    snoot::RenderSystem* rs = nullptr;
    std::string screen;  // the last full screen shown
    bool levelEnded = false;

    // `textured`: the window's texture path in memory at 1080x1920, `atlas` telling whether it packs its
    // rasters.
    explicit GameRun(bool wholeFrames, bool textured = false, bool atlas = true) {
        engine.GetLog().SetConsole(false);
        auto* events = engine.AddSystem(std::make_unique<snoot::EventStream>());
        engine.AddSystem(std::make_unique<snoot::InputSystem>());
        auto* audio = engine.AddSystem(std::make_unique<snoot::AudioSystem>(snoot::MakeVirtualAudioDevice()));
        engine.AddSystem(std::make_unique<snoot::PhysicsSystem>());
        snoot::RendererOptions options;
        options.redrawOnlyChanges = !wholeFrames;
        options.atlas = atlas;
        std::string failure;
        auto renderer = textured ? snoot::Renderer::CreateTexturedHeadless(1080, 1920, &failure, options)
                                 : snoot::Renderer::CreateHeadless(&failure, options);
        if (!renderer) throw std::runtime_error(failure);
        rs = engine.AddSystem(std::make_unique<snoot::RenderSystem>(std::move(renderer), 1080, 1920));
        rs->drawEveryFrame = false;
        events->AddListener([this](const nlohmann::ordered_json& e) {
            if (e["event"] == "screen") screen = e["name"].get<std::string>();
            if (e["event"] == "level_end") levelEnded = true;
        });
        Game::RegisterTypes(registry);
        Game::RegisterArt(engine);
        library = std::make_unique<snoot::ContentLibrary>(BenchSupport::SourceRoot() / "content", registry);
        snoot::RegisterStandardAssetKinds(*library, audio);
        std::string error;
        const snoot::Template* main = library->LoadTemplate("scenes/main.json", &error);
        if (!main) throw std::runtime_error(error);
        engine.GetScene().Load(*main);
        Until([&] { return screen == "MainCanvas"; }, 10, "the main menu");
    }
    ~GameRun() { engine.Shutdown(); }

    void Frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Frame(kFrame);
    }
    void Until(const std::function<bool()>& done, double seconds, const char* what) {
        for (double t = 0; !done(); t += kFrame) {
            if (t > seconds) throw std::runtime_error(std::string("never reached ") + what);
            engine.Frame(kFrame);
        }
    }
    void Click(const std::string& name, int k = 1) {
        snoot::UiButton* b = snoot::FindButton(engine, name, k);
        if (!b || !b->Click()) throw std::runtime_error("cannot click " + name);
    }
    // The level of file `stem` as the levels menu starts it, its winning script steering from the gameplay
    // screen on.
    void PlayLevel(const std::string& stem, std::optional<snoot::ScriptPlayer>& player) {
        if (!Game::StartLevel(BenchSupport::LevelIndex(stem)))
            throw std::runtime_error("the main scene cannot start a level");
        Until([&] { return screen == Game::kGameplayScreen; }, 5, "the gameplay screen");
        std::string error;
        auto script = snoot::LoadScript(
            (BenchSupport::SourceRoot() / "content/solutions" / (stem + ".win.txt")).string(), &error);
        if (!script) throw std::runtime_error(error);
        player.emplace(std::move(*script), engine.GetTime().time);
    }
    // One game frame (untimed), then one timed draw of it: seconds of this thread's processor time, which a
    // machine busy with other work disturbs far less than the wall clock.
    double DrawnFrame(std::optional<snoot::ScriptPlayer>* player = nullptr) {
        if (player && *player) (*player)->Apply(engine, nullptr);
        engine.Frame(kFrame);
        double start = ThreadSeconds();
        rs->drawEveryFrame = true;
        rs->Render(engine);
        rs->drawEveryFrame = false;
        return ThreadSeconds() - start;
    }
    static double ThreadSeconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
    }
};

// Draws frame after frame, reports median and p90 and the rasterisations per frame.
void Measure(benchmark::State& state, GameRun& run, std::optional<snoot::ScriptPlayer>* player = nullptr) {
    const snoot::RenderStats& stats = run.rs->GetRenderer().Stats();
    uint64_t pictures = stats.pictureRasterisations, again = stats.pictureRerasterisations,
             texts = stats.textRasterisations;
    uint64_t frames0 = stats.frames, partial = stats.partialFrames, unchanged = stats.unchangedFrames;
    uint64_t binds = stats.textureBinds, batches = stats.drawBatches;
    std::vector<double> ms;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
        double seconds = run.DrawnFrame(player);
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        if (ms.size() == 1) again = stats.pictureRerasterisations;  // the first shows pictures at all sizes
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    auto frames = static_cast<double>(ms.size());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[std::min(ms.size() - 1, ms.size() * 9 / 10)];
    state.counters["pic_rasters/frame"] =
        static_cast<double>(stats.pictureRasterisations - pictures) / frames;
    // Pictures rasterised again (another scale or angle of one rasterised before) after the first frame.
    state.counters["pic_rerasters/frame"] =
        static_cast<double>(stats.pictureRerasterisations - again) / std::max(1.0, frames - 1);
    state.counters["text_rasters/frame"] = static_cast<double>(stats.textRasterisations - texts) / frames;
    // How the frames were drawn: the share drawn whole (the rest redrew their changed parts or nothing).
    uint64_t drawn = stats.frames - frames0,
             cheap = stats.partialFrames - partial + stats.unchangedFrames - unchanged;
    state.counters["whole_frames"] = static_cast<double>(drawn - cheap) / frames;
    if (stats.drawBatches == batches) return;  // not the texture path
    const auto drawnFrames = static_cast<double>(drawn - (stats.unchangedFrames - unchanged));
    state.counters["binds/frame"] = static_cast<double>(stats.textureBinds - binds) / drawnFrames;
    state.counters["batches/frame"] = static_cast<double>(stats.drawBatches - batches) / drawnFrames;
}

// A still screen after its opening animations: first three seconds of drawn frames fill the caches (a
// pulsing button's first rounds among them). The argument 1 draws every frame whole.
void StillScreen(benchmark::State& state, const std::function<void(GameRun&)>& open) {
    GameRun run(state.range(0) == 1);
    open(run);
    run.Frames(1.0);
    for (int i = 0; i < 180; ++i) run.DrawnFrame();
    Measure(state, run);
}

void BM_MainMenu(benchmark::State& state) {
    StillScreen(state, [](GameRun&) {});
}
// Drawn whole every frame, as a window draws while anything on it moves.
void BM_MainMenuTextured(benchmark::State& state) {
    GameRun run(true, true, state.range(0) == 1);
    run.Frames(1.0);
    for (int i = 0; i < 180; ++i) run.DrawnFrame();
    Measure(state, run);
}
void BM_LevelsMenu(benchmark::State& state) {
    StillScreen(state, [](GameRun& run) { run.Click("LevelsButton"); });
}
void BM_SkinsShop(benchmark::State& state) {
    StillScreen(state, [](GameRun& run) { run.Click("ShopButton"); });
}
void BM_DecorPanel(benchmark::State& state) {
    StillScreen(state, [](GameRun& run) { run.Click("DecorGroupButton", 1); });
}

// The busy level from its first steered frame: the nose stretches, things move and die.
void BM_BusyLevelInPlay(benchmark::State& state) {
    GameRun run(state.range(0) == 1);
    std::optional<snoot::ScriptPlayer> player;
    run.PlayLevel(kBusyLevel, player);
    Measure(state, run, &player);
}
void BM_BusyLevelTextured(benchmark::State& state) {
    GameRun run(true, true, state.range(0) == 1);
    std::optional<snoot::ScriptPlayer> player;
    run.PlayLevel(kBusyLevel, player);
    Measure(state, run, &player);
}

// The win panel from the moment it shows: the prize's coins fly into the wallet.
void BM_EndScreenCoinShower(benchmark::State& state) {
    GameRun run(state.range(0) == 1);
    std::optional<snoot::ScriptPlayer> player;
    run.PlayLevel(kBusyLevel, player);
    run.Until(
        [&] {
            player->Apply(run.engine, nullptr);
            return run.levelEnded;
        },
        60, "the level's end");
    run.Until([&] { return run.screen == "EndGameCanvas"; }, 10, "the end screen");
    Measure(state, run);
}

#define SCREEN_BENCHMARK(name, frames) \
    BENCHMARK(name)->Arg(0)->Arg(1)->UseManualTime()->Iterations(frames)->Unit(benchmark::kMillisecond)
SCREEN_BENCHMARK(BM_MainMenu, 300);
SCREEN_BENCHMARK(BM_LevelsMenu, 300);
SCREEN_BENCHMARK(BM_SkinsShop, 300);
SCREEN_BENCHMARK(BM_DecorPanel, 300);
SCREEN_BENCHMARK(BM_BusyLevelInPlay, 300);
SCREEN_BENCHMARK(BM_EndScreenCoinShower, 150);
SCREEN_BENCHMARK(BM_MainMenuTextured, 300);
SCREEN_BENCHMARK(BM_BusyLevelTextured, 300);

}  // namespace
