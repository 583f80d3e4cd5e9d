// The progress record is written at every autosave, level advance and decor choice, and read once at start:
// the cost of writing and reading a record with a full shop (range: skins and decorations each).
#include <benchmark/benchmark.h>

#include <string>

#include "game/save/save_data.h"

namespace {

Level::SaveData FullRecord(int items) {
    Level::SaveData d;
    d.CoinsCount = 123456;
    d.CurrentLevel = 42;
    for (int i = 0; i < items; ++i) {
        d.SkinItems.emplace_back(100 + i, Level::ItemState::Buying, "skin_" + std::to_string(i));
        d.DecorItemsState.emplace_back(5000 + i, i / 8);
    }
    return d;
}

void BM_WriteRecord(benchmark::State& state) {
    Level::SaveData d = FullRecord(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Level::ToJson(d));
}
BENCHMARK(BM_WriteRecord)->Arg(0)->Arg(16)->Arg(128);

void BM_ReadRecord(benchmark::State& state) {
    std::string text = Level::ToJson(FullRecord(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(Level::SaveDataFromJson(text, nullptr));
}
BENCHMARK(BM_ReadRecord)->Arg(0)->Arg(16)->Arg(128);

}  // namespace
