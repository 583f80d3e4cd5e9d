// libFuzzer harness: one template file of any bytes loaded by the content library, beside the game's own
// content (so references to shipped sprites, sounds and templates resolve as in the game).
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <snoot/assets.h>
#include <snoot/content.h>
#include <snoot/reflect.h>

#include "game/boot.h"

namespace fs = std::filesystem;

namespace {
fs::path g_root;

// A scratch content folder: every entry of the shipped content linked in, and a folder for the fuzzed file.
void MakeRoot() {
    const char* shipped = std::getenv("SNOOT_CONTENT");
    fs::path content = shipped ? fs::path(shipped) : fs::path(SNOOT_SOURCE_DIR) / "content";
    g_root = fs::temp_directory_path() / ("snoot_content_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(g_root / "fuzz");
    for (const auto& entry : fs::directory_iterator(content))
        if (!fs::exists(g_root / entry.path().filename()))
            fs::create_directory_symlink(fs::absolute(entry.path()), g_root / entry.path().filename());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeRoot();
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_root / "fuzz", ec);
        for (const auto& entry : fs::directory_iterator(g_root, ec)) fs::remove(entry.path(), ec);
        fs::remove(g_root, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(g_root / "fuzz" / "input.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The library only reads the registry: one for the whole run, as building it took a third of each input.
    static const snoot::TypeRegistry registry = [] {
        snoot::TypeRegistry r;
        Game::RegisterTypes(r);
        return r;
    }();
    snoot::ContentLibrary library(g_root, registry);
    snoot::RegisterStandardAssetKinds(library, nullptr);
    std::string error;
    bool loaded = library.Load("fuzz/input.json", &error);
    if (!loaded && (error.empty() || error.size() > 2000)) std::abort();  // a refusal says why, briefly
    return 0;
}
