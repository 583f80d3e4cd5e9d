// The commands of the snoot executable.
#pragma once

#include <cstdint>
#include <string>

namespace App {

struct Options {
    bool headless = false;
    std::string content;
    std::string prefs;
    std::string script;
    std::string events;
    std::string out;
    std::string scene = "scenes/main.json";
    double until = -1;
    uint64_t seed = 12345;
    int level = -1;
};

// The content folder next to the executable's source tree (the build's default), or ./content.
std::string DefaultContentDir();

int RunGame(const Options& o);
int RunValidate(const Options& o);
int RunVerify(const Options& o);
int RunDemo(const Options& o);
int RunRenderSkins(const Options& o);

}  // namespace App
