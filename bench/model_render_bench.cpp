// Model render units: the frame cost of live units (each camera draws its model into its texture every
// frame), one CaptureRender of several units to PNG files, and the menu stack's select-and-close round trip.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/render.h>
#include <snoot/render_system.h>
#include <snoot/renderer.h>
#include <snoot/skeleton.h>
#include <snoot/template.h>

#include "game/boot.h"
#include "game/menus/gui_manager.h"
#include "game/menus/ui_menu.h"
#include "game/render/model_render_manager.h"

namespace {

struct Rig {
    snoot::Engine engine;
    snoot::SkeletonData dog;
    snoot::CodeTemplate unitTemplate{"Unit", [](snoot::GameObject& root) {
                                         auto* unit = root.AddComponent<Render::RenderUnit>();
                                         snoot::GameObject* eye =
                                             root.GetScene().CreateObject("Camera", &root);
                                         eye->GetTransform().SetLocalPosition({0, 1, -3});
                                         unit->renderCamera = eye->AddComponent<snoot::Camera>();
                                     }};
    snoot::CodeTemplate model{"Dog", [this](snoot::GameObject& root) {
                                  root.AddComponent<snoot::SkeletonAnimation>()->skeletonData.asset = &dog;
                              }};
    Render::ModelRenderManager* manager = nullptr;

    Rig(int units, Render::PixelSize size) {
        engine.GetLog().SetConsole(false);
        std::string error;
        auto renderer = snoot::Renderer::CreateHeadless(&error);
        auto* rs = engine.AddSystem(std::make_unique<snoot::RenderSystem>(std::move(renderer), 54, 96));
        rs->drawEveryFrame = false;
        Game::RegisterArt(engine);
        dog.character = "dog";
        dog.animations = {"idle"};
        dog.skins = {{"default", {0.9f, 0.7f, 0.4f, 1}, {0.4f, 0.3f, 0.2f, 1}, {0.9f, 0.2f, 0.2f, 1}, "hat"}};
        snoot::GameObject* parent = engine.GetScene().CreateObject("Units");
        manager = engine.GetScene().CreateObject("Renders")->AddComponent<Render::ModelRenderManager>();
        manager->modelRenderUnitsParent = parent;
        manager->modelRenderUnitTemplate = &unitTemplate;
        manager->unitsOffset = 10;
        for (int i = 0; i < units; ++i)
            manager->RegisterModel("unit" + std::to_string(i), model, {}, {}, {1, 1, 1}, size, false);
        engine.Frame(1.0 / 60);
    }
};

// One frame with N live 128x128 units.
void BM_FrameWithLiveUnits(benchmark::State& state) {
    Rig rig(static_cast<int>(state.range(0)), {128, 128});
    for (auto _ : state) rig.engine.Frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithLiveUnits)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// One capture of 8 units of 256x256 into PNG files.
void BM_CaptureEightUnits(benchmark::State& state) {
    Rig rig(8, {256, 256});
    const auto folder = std::filesystem::temp_directory_path() / "snoot_bench_capture";
    std::filesystem::create_directories(folder);
    rig.manager->SetRenderDirectory(folder.string());
    for (auto _ : state) {
        Render::CaptureReport report = rig.manager->CaptureRender();
        if (!report.Ok()) state.SkipWithError(report.error.c_str());
    }
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_CaptureEightUnits)->Unit(benchmark::kMillisecond);

class BenchMenu final : public Menus::UIMenu {
    SNOOT_COMPONENT("Bench.Menu")
};

// Open and select a menu over another, then close it (the focus goes back): the history stays two deep.
void BM_MenuOpenSelectClose(benchmark::State& state) {
    snoot::Engine engine;
    engine.GetLog().SetConsole(false);
    snoot::GameObject* canvas = engine.GetScene().CreateObject("Canvas");
    auto* base = engine.GetScene().CreateObject("Base", canvas)->AddComponent<BenchMenu>();
    snoot::GameObject* popupObject = engine.GetScene().CreateObject("Popup", canvas);
    auto* popup = popupObject->AddComponent<BenchMenu>();
    popupObject->SetActive(false);
    auto* manager = canvas->AddComponent<Menus::GUIManager>();
    manager->prebakeCashedListUI = {base, popup};
    manager->InitSingletone();
    Menus::GUIManager::Select(base);
    for (auto _ : state) {
        Menus::GUIManager::Open("Popup", true);
        Menus::GUIManager::Close("Popup");
        Menus::GUIManager::Select(base);  // the close gave the focus back: nothing
        manager->quenePivot = 1;          // keep the history from growing over millions of rounds
    }
}
BENCHMARK(BM_MenuOpenSelectClose);

}  // namespace
