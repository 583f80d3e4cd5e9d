// The snoot executable: the windowed game, the headless runner and the content tools.
//
//   snoot [--content DIR] [--prefs PATH] [--seed N] [--script FILE] [--events PATH|-]   the game in a window
//   snoot --headless --script FILE [--until S] [--events PATH|-] [--prefs PATH] [--seed N] [--level N]
//   snoot validate [DIR]                                   check every content file
//   snoot verify [--content DIR]                           replay every level's solution scripts headless
//   snoot demo [--content DIR] [--out DIR]                 every level with its solution, and a contact sheet
//   snoot render-skins --out DIR [--content DIR]           one picture of the dog per skin
//   snoot solve LEVEL [--out FILE] [--seconds S] [--jobs N] [--seed N] [--lose]   search for a winning script
//   snoot explore LEVEL [--jobs N] [--samples N]          simple inputs, trivial wins, soft locks, difficulty
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/level_tools.h"

namespace {

void Usage() {
    std::fputs(
        "usage:\n"
        "  snoot [--content DIR] [--prefs PATH] [--seed N] [--script FILE] [--events PATH|-]\n"
        "  snoot --headless --script FILE [--until SECONDS] [--events PATH|-] [--prefs PATH] [--seed N] "
        "[--level N]\n"
        "  snoot validate [DIR]\n"
        "  snoot verify [--content DIR]\n"
        "  snoot demo [--content DIR] [--out DIR]\n"
        "  snoot render-skins --out DIR [--content DIR]\n"
        "  snoot solve LEVEL [--out FILE] [--seconds S] [--jobs N] [--seed N] [--lose] [--content DIR]\n"
        "  snoot explore LEVEL [--jobs N] [--samples N] [--seed N] [--verbose] [--content DIR]\n",
        stderr);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::Options o;
    o.content = App::DefaultContentDir();
    std::string command;
    if (!args.empty() && args[0].rfind("--", 0) != 0) {
        command = args[0];
        args.erase(args.begin());
    }
    if (command == "solve" || command == "explore") return App::RunLevelTool(command, args);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "snoot: %s needs %s\n", a.c_str(), what);
                return std::nullopt;
            }
            return args[++i];
        };
        auto number = [&](const char* what, double& out) {
            auto v = value(what);
            if (!v) return false;
            try {
                size_t used = 0;
                out = std::stod(*v, &used);
                if (used != v->size()) throw std::invalid_argument(*v);
                return true;
            } catch (...) {
                std::fprintf(stderr, "snoot: %s needs %s, got '%s'\n", a.c_str(), what, v->c_str());
                return false;
            }
        };
        double n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--content") {
            auto v = value("a folder");
            if (!v) return 2;
            o.content = *v;
        } else if (a == "--prefs") {
            auto v = value("a file");
            if (!v) return 2;
            o.prefs = *v;
        } else if (a == "--script") {
            auto v = value("a file");
            if (!v) return 2;
            o.script = *v;
        } else if (a == "--events") {
            auto v = value("a file or -");
            if (!v) return 2;
            o.events = *v;
        } else if (a == "--out") {
            auto v = value("a folder");
            if (!v) return 2;
            o.out = *v;
        } else if (a == "--scene") {
            auto v = value("a content file");
            if (!v) return 2;
            o.scene = *v;
        } else if (a == "--until") {
            if (!number("seconds", n)) return 2;
            o.until = n;
        } else if (a == "--seed") {
            if (!number("a number", n)) return 2;
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--level") {
            if (!number("a level index", n) || n < 0) return 2;
            o.level = static_cast<int>(n);
        } else if (command == "validate" && a.rfind("--", 0) != 0) {
            o.content = a;
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "snoot: unknown argument '%s'\n", a.c_str());
            Usage();
            return 2;
        }
    }
    if (command.empty()) return App::RunGame(o);
    if (command == "validate") return App::RunValidate(o);
    if (command == "verify") return App::RunVerify(o);
    if (command == "demo") return App::RunDemo(o);
    if (command == "render-skins") return App::RunRenderSkins(o);
    std::fprintf(stderr, "snoot: unknown command '%s'\n", command.c_str());
    Usage();
    return 2;
}
