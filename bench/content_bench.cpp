// Cost of content: loading (reading, checking and trial-building) a level-sized template file, and building a
// copy of it into the scene, as the level progression does for every level start.
#include <snoot/content.h>
#include <snoot/engine.h>

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Has a number, a string and an object reference, so loading a part covers three kinds of field.
// The type must be registered before a library reads the files, which name it as "Bench.Part".
struct Part : snoot::Component {
    SNOOT_COMPONENT("Bench.Part")
  public:
    float speed = 0;
    std::string label;
    // The prefab points this at its own "./Eye"; each instance in the level overrides it with
    // "Level/Dog".
    snoot::Ref<snoot::GameObject> target;
    static void Describe(snoot::Fields<Part>& f) {
        f.Field("speed", &Part::speed).Field("label", &Part::label).Field("target", &Part::target);
    }
};

// A level of `count` parts, each an instance of a two-object prefab pointing at the level's dog.
class LevelFolder {
  public:
    // If no folder can be made, _root stays empty and no files are written. mkdtemp fills in the
    // X's in place, so the pattern must be a writable string.
    explicit LevelFolder(int count) {
        std::string pattern = (fs::temp_directory_path() / "content-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        _root = pattern;
        fs::create_directories(_root / "templates");
        std::ofstream(_root / "templates/part.json")
            << R"({"kind": "template", "root": {"name": "Part", "components": [{"type": "Bench.Part",
                  "fields": {"speed": 1, "label": "part", "target": "./Eye"}}], "children": [{"name": "Eye"}]}})";
        std::string level = R"({"kind": "template", "root": {"name": "Level", "children": [{"name": "Dog"})";
        // Dog is already the first child, so every part starts with a comma: i = 2 adds one named
        // P2 at position [2, 0].
        for (int i = 0; i < count; ++i)
            level += R"(, {"template": "templates/part.json", "name": "P)" + std::to_string(i) +
                     R"(", "position": [)" + std::to_string(i) +
                     R"(, 0], "fields": {"Bench.Part": {"target": "Level/Dog"}}})";
        std::ofstream(_root / "level.json") << level << "]}}";
    }
    ~LevelFolder() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!_root.empty()) fs::remove_all(_root, ec);
    }
    const fs::path& Root() const { return _root; }

  private:
    fs::path _root;
};

void BM_LoadLevelFile(benchmark::State& state) {
    LevelFolder folder(static_cast<int>(state.range(0)));
    snoot::TypeRegistry registry;
    registry.RegisterComponent<Part>();
    snoot::Engine engine;
    for (auto _ : state) {
        // Built anew on each pass so that no earlier library's state can serve the load; its
        // set-up and teardown are timed too.
        snoot::ContentLibrary library(folder.Root(), registry);
        const snoot::Template* level = library.LoadTemplate("level.json");
        if (!level) state.SkipWithError("the level did not load");
        benchmark::DoNotOptimize(level);
    }
}
// Each part is two objects beside the root and the dog, so 50 parts make 102 objects and 200 make
// 402.
BENCHMARK(BM_LoadLevelFile)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_InstantiateLevel(benchmark::State& state) {
    LevelFolder folder(static_cast<int>(state.range(0)));
    snoot::TypeRegistry registry;
    registry.RegisterComponent<Part>();
    snoot::Engine engine;
    snoot::ContentLibrary library(folder.Root(), registry);
    const snoot::Template* level = library.LoadTemplate("level.json");
    if (!level) {
        state.SkipWithError("the level did not load");
        return;
    }
    snoot::Scene& scene = engine.GetScene();
    for (auto _ : state) {
        snoot::GameObject* copy = scene.Instantiate(*level, snoot::Vec3{}, snoot::Quat::Identity());
        scene.Destroy(copy);
        // Run inside the loop, so the time covers removing the copy as well as building it.
        scene.ProcessDestroys();
    }
}
BENCHMARK(BM_InstantiateLevel)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
