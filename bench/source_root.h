// Where the benchmarks find the source tree (its content/ and tests/fixtures/): upwards from the executable,
// then upwards from the working directory, then the tree the benchmarks were built from — so snoot_bench runs
// from any folder.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace BenchSupport {

inline std::filesystem::path SourceRoot() {
    namespace fs = std::filesystem;
    auto holdsTree = [](const fs::path& p) {
        std::error_code ec;
        return fs::exists(p / "content/scenes/main.json", ec) && fs::exists(p / "tests/fixtures/levels", ec);
    };
    std::error_code ec;
    for (fs::path start : {fs::canonical("/proc/self/exe", ec).parent_path(), fs::current_path(ec)})
        for (fs::path p = start; !p.empty() && p != p.root_path(); p = p.parent_path())
            if (holdsTree(p)) return p;
#ifdef SNOOT_SOURCE_DIR
    if (holdsTree(SNOOT_SOURCE_DIR)) return SNOOT_SOURCE_DIR;
#endif
    throw std::runtime_error(
        "snoot_bench: cannot find the source tree (content/ and tests/fixtures/levels/)");
}

}  // namespace BenchSupport
