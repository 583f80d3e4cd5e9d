// Cost of the shops' two heaviest actions: choosing a decoration (every live cell and view redraws, then the
// whole progress record is saved at once — to the memory store and to the file store), and a skin selection
// that redraws a full shop of nine cells.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <snoot/engine.h>
#include <snoot/prefs_store.h>
#include <snoot/template.h>
#include <snoot/ui.h>

#include "game/decor/decor_shop_controller.h"
#include "game/save/coins_manager.h"
#include "game/save/saves_controller.h"
#include "game/skins/skins_cell_controller.h"
#include "game/skins/skins_menu.h"
#include "game/skins/skins_shop_controller.h"

namespace {

namespace fs = std::filesystem;

// Puts the save, coin, skin and decoration controllers on one object in a real engine, so that the
// benchmarks can call them directly.
struct Scene {
    snoot::Engine engine;
    snoot::GameObject* root = nullptr;
    Level::SavesController* saves = nullptr;
    Skins::SkinsShopController* skins = nullptr;
    Decor::DecorShopController* decor = nullptr;
    explicit Scene(std::unique_ptr<snoot::PrefsStore> store = nullptr) {
        // The store is set before any component exists, so no controller can run against a
        // different one. Without an argument the engine keeps its own store, which is the case
        // BM_DecorChoiceMemoryStore measures.
        if (store) engine.SetPrefs(std::move(store));
        root = engine.GetScene().CreateObject("Controllers");
        saves = root->AddComponent<Level::SavesController>();
        root->AddComponent<Level::CoinsManager>();
        skins = root->AddComponent<Skins::SkinsShopController>();
        decor = root->AddComponent<Decor::DecorShopController>();
        // One frame passes before records are filled or anything is timed.
        engine.Frame(1.0 / 60);
    }
    // A record the size of a well-played game: every skin and decoration shown.
    void FillRecords() {
        for (int i = 0; i < 9; ++i) saves->SkinItems.emplace_back(100 + i, Level::ItemState::Buying, "skin");
        // Gives 15 decorations in three groups: 1000 to 1004 in group 500, 1010 to 1014 in 501,
        // and 1020 to 1024 in 502.
        for (int g = 0; g < 3; ++g)
            for (int i = 0; i < 5; ++i) saves->DecorItemsState.emplace_back(1000 + 10 * g + i, 500 + g);
    }
};

void ChooseDecorations(benchmark::State& state, Scene& scene) {
    scene.FillRecords();
    int n = 0;
    // Cycles through the five decorations of group 500, so each call chooses a different one from
    // the call before.
    for (auto _ : state) scene.decor->SetDecorSelectState(1000 + (n++ % 5), 500);
}

void BM_DecorChoiceMemoryStore(benchmark::State& state) {
    Scene scene;
    ChooseDecorations(state, scene);
}
BENCHMARK(BM_DecorChoiceMemoryStore)->Unit(benchmark::kMicrosecond);

void BM_DecorChoiceFileStore(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "shops-bench-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so afterwards pattern holds the real folder
    // name.
    if (!mkdtemp(pattern.data())) return state.SkipWithError("no temporary folder");
    {
        // The inner block destroys the scene, and the store it owns, before the folder is removed.
        snoot::PrefsOpenResult opened = snoot::OpenSqlitePrefsStore(pattern + "/prefs.db");
        if (!opened.error.empty()) state.SkipWithError(opened.error.c_str());
        Scene scene(std::move(opened.store));
        ChooseDecorations(state, scene);
    }
    std::error_code ec;
    // The error code overload reports a failed removal through ec instead of throwing.
    fs::remove_all(pattern, ec);
}
BENCHMARK(BM_DecorChoiceFileStore)->Unit(benchmark::kMicrosecond);

void BM_SkinSelectionRedrawsNineCells(benchmark::State& state) {
    Scene scene;
    // Sized once at the start, because the holder keeps pointers to these elements and growth
    // would invalidate them.
    std::vector<Skins::SkinsSO> catalogue(9);
    Skins::SkinsSoHolder holder;
    for (int i = 0; i < 9; ++i) {
        catalogue[i].SkinName = "skin" + std::to_string(i);
        // The ids 100 to 108 are the ones the timed loop selects.
        catalogue[i].uniqId = 100 + i;
        catalogue[i].Price = 10 * i;
        catalogue[i].itsDefault = i == 0;
    }
    for (auto& so : catalogue) holder.skinsSo.push_back({&so});
    // Builds a cell in code, with two buttons and a label as children, and hands them to its
    // controller.
    snoot::CodeTemplate cell("SkinCell", [](snoot::GameObject& root) {
        auto* c = root.AddComponent<Skins::SkinsCellController>();
        auto button = [&](const char* name) {
            snoot::GameObject* o = root.GetScene().CreateObject(name, &root);
            o->AddComponent<snoot::UiImage>();
            return o->AddComponent<snoot::UiButton>();
        };
        c->button = button("SkinCellButton");
        c->adButton = button("SkinCellAdButton");
        c->text = root.GetScene().CreateObject("Label", &root)->AddComponent<snoot::UiText>();
    });
    auto* menu = scene.root->AddComponent<Skins::SkinsMenu>();
    // The menu's fields are filled before the next frame, so they are in place when that frame
    // runs.
    menu->cellTemplate = &cell;
    menu->soHolder = {&holder};
    menu->parent = scene.engine.GetScene().CreateObject("Cells");
    scene.engine.Frame(1.0 / 60);
    // Puts every record in the same state, so the selections start from a known point.
    for (auto& item : scene.saves->SkinItems) item.State = Level::ItemState::Buying;
    int n = 0;
    // Going round the nine ids means no call selects the item that the previous call selected.
    for (auto _ : state) scene.skins->SelectItem(100 + (n++ % 9));
}
BENCHMARK(BM_SkinSelectionRedrawsNineCells)->Unit(benchmark::kMicrosecond);

}  // namespace
