// Cost of one save: a SetString of a 2 KB record in the file store (a committed, synced transaction), and for
// scale the read of that record and the same set in the memory twin.
#include <snoot/prefs_store.h>

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A 2 KB text shaped roughly like the progress record; the last bytes change each iteration so that every
// set writes a new value.
std::string SaveRecord() {
    std::string record = "{\"CurrentLevel\":12,\"Coins\":340,\"Skins\":[";
    while (record.size() < 2040) record += "{\"Id\":7,\"State\":1},";
    record.resize(2044);
    return record + "]}";
}

class TempStoreFolder {
  public:
    TempStoreFolder() {
        std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) _folder = pattern;
    }
    ~TempStoreFolder() {
        std::error_code ec;
        if (!_folder.empty()) fs::remove_all(_folder, ec);
    }
    std::string PrefsPath() const { return (_folder / "prefs.db").string(); }

  private:
    fs::path _folder;
};

void BM_SqliteSetString2KB(benchmark::State& state) {
    TempStoreFolder folder;
    snoot::PrefsOpenResult opened = snoot::OpenSqlitePrefsStore(folder.PrefsPath());
    if (!opened.error.empty()) state.SkipWithError(opened.error.c_str());
    std::string record = SaveRecord();
    int n = 0;
    for (auto _ : state) {
        record[record.size() - 3] = static_cast<char>('0' + (n++ % 10));
        if (!opened.store->SetString("Data", record)) state.SkipWithError(opened.store->LastError().c_str());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(record.size()));
}
BENCHMARK(BM_SqliteSetString2KB)->Unit(benchmark::kMicrosecond);

void BM_SqliteGetString2KB(benchmark::State& state) {
    TempStoreFolder folder;
    snoot::PrefsOpenResult opened = snoot::OpenSqlitePrefsStore(folder.PrefsPath());
    opened.store->SetString("Data", SaveRecord());
    for (auto _ : state) benchmark::DoNotOptimize(opened.store->GetString("Data", ""));
}
BENCHMARK(BM_SqliteGetString2KB)->Unit(benchmark::kMicrosecond);

void BM_MemorySetString2KB(benchmark::State& state) {
    auto store = snoot::MakeMemoryPrefsStore();
    const std::string record = SaveRecord();
    for (auto _ : state) benchmark::DoNotOptimize(store->SetString("Data", record));
}
BENCHMARK(BM_MemorySetString2KB)->Unit(benchmark::kMicrosecond);

}  // namespace
