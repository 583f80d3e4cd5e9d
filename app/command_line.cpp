/*
 * Builds a CLI11 parser whose options write into one Options object and whose subcommands store
 * the function to run in `chosen`. Parsing only fills these two; the command itself is called once
 * the whole line has been read, and its return value is the exit code. The parser's callbacks hold
 * references to both, so they are declared before it and outlive it. Numbers and sizes arrive as
 * text and go through strict parsers, whose refusals become CLI11 validation errors.
 */
#include "app/command_line.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/commands.h"
#include "app/gallery.h"
#include "app/ghost_record.h"
#include "app/layout_check.h"
#include "app/level_tools.h"
#include "app/strict_numbers.h"
#include "app/text_options.h"
#include "game/core/version.h"

namespace App {

namespace {

using Command = std::function<int(const Options&)>;

// Numbers are read by our own strict parsers: CLI11's conversion takes "010" as octal, "-1" as a huge
// unsigned and lets "nan" through a range check.
CLI::Option* AddInteger(CLI::App& app, const std::string& name, int& out, int lo, int hi,
                        const std::string& help) {
    // The callback runs later, during app.parse, so it copies the name and bounds and keeps a
    // reference only to `out`, which must still exist then. A refused value leaves `out` as it
    // was.
    return app
        .add_option_function<std::string>(
            name,
            [&out, name, lo, hi](const std::string& text) {
                auto v = ParseInteger(text, lo, hi);
                // An upper bound of INT_MAX is worded as no bound: --level abc is answered with
                // "needs a whole number from 0 up, got 'abc'".
                if (!v)
                    throw CLI::ValidationError(
                        name, "needs a whole number from " + std::to_string(lo) +
                                  (hi == INT_MAX ? " up" : " to " + std::to_string(hi)) + ", got '" + text +
                                  "'");
                // The narrowing relies on ParseInteger keeping the value between lo and hi, which
                // are ints themselves.
                out = static_cast<int>(*v);
            },
            help)
        ->type_name("N");
}

CLI::Option* AddSeconds(CLI::App& app, const std::string& name, double& out, const std::string& help) {
    return app
        .add_option_function<std::string>(
            name,
            [&out, name](const std::string& text) {
                // The text is captured whole and parsed here, so `out` keeps its starting value,
                // -1 for --until, unless a valid time is given.
                auto v = ParseSeconds(text);
                if (!v)
                    throw CLI::ValidationError(
                        name, "needs a finite number of seconds, at least 0, got '" + text + "'");
                out = *v;
            },
            help)
        ->type_name("SECONDS");
}

CLI::Option* AddSeed(CLI::App& app, uint64_t& out) {
    return app
        .add_option_function<std::string>(
            "--seed",
            [&out](const std::string& text) {
                // The top of the range in the message is 2^64 - 1, the largest value `out` can
                // hold.
                auto v = ParseUnsigned(text);
                if (!v)
                    throw CLI::ValidationError(
                        "--seed", "needs a whole number from 0 to 18446744073709551615, got '" + text + "'");
                out = *v;
            },
            "seed of the game's random source (default 12345)")
        ->type_name("N");
}

// Sides from a thumbnail to a large desktop's: a size beyond that is a typing slip, not a screen.
constexpr int kLeastSide = 64, kMostSide = 8192;

CLI::Option* AddSize(CLI::App& app, Options& o) {
    return app
        .add_option_function<std::string>(
            "--size",
            [&o](const std::string& text) {
                // Width and height are stored together and only after the whole text has passed,
                // so a bad size never leaves one new side beside an old one.
                auto v = ParseSize(text, kLeastSide, kMostSide);
                if (!v)
                    throw CLI::ValidationError("--size", "needs WIDTHxHEIGHT in whole pixels, each from " +
                                                             std::to_string(kLeastSide) + " to " +
                                                             std::to_string(kMostSide) + ", got '" + text +
                                                             "'");
                o.width = v->first;
                o.height = v->second;
            },
            "the screen's shape in pixels, e.g. 1920x1080: the first window's size, or the frames of a "
            "headless "
            "run, the gallery and the layout check (default: 540x960; the gallery 1080x1920)")
        ->type_name("WxH");
}

CLI::Option* AddContent(CLI::App& app, Options& o) {
    // Bound straight to the field: without the option, o.content keeps the default that
    // RunCommandLine put there.
    return app.add_option("--content", o.content, "the content folder (default: the game's own)")
        ->type_name("DIR");
}

// A command: its name, what it does, and the function it runs once its options are read.
CLI::App* AddCommand(CLI::App& app, const std::string& name, const std::string& help, Command run,
                     Command& chosen) {
    CLI::App* sub = app.add_subcommand(name, help);
    // Only stores the function. Calling it here would run the command in the middle of the parse,
    // inside the try block meant for command line errors.
    sub->callback([&chosen, run] { chosen = run; });
    return sub;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    Options o;
    // Set before parsing, so that a folder given on the command line replaces it.
    o.content = DefaultContentDir();
    // Stays in place when no subcommand is named, which is how a bare `snoot` starts the game.
    Command chosen = RunGame;

    CLI::App app(
        "Snoot: steer a dog's stretching nose through physics puzzles.\n"
        "With no command, the game runs in a window (or headless with --headless).",
        "snoot");
    app.set_version_flag("--version", std::string("snoot ") + Core::GameVersion());
    // No command or one, but not two: `chosen` has room for a single function.
    app.require_subcommand(0, 1);
    app.set_help_all_flag("--help-all", "print help for every command and exit");

    // The game itself.
    app.add_flag("--headless", o.headless, "run without a window, driven by --script");
    AddContent(app, o);
    app.add_option(
           "--prefs", o.prefs,
           "the preferences file (default: in the user's data folder; headless runs keep them in memory)")
        ->type_name("PATH");
    AddSeed(app, o.seed);
    AddSize(app, o);
    app.add_option("--script", o.script, "play the input of this script file")->type_name("FILE");
    app.add_option("--events", o.events,
                   "write the game's events as JSON lines to this file, or - for stdout")
        ->type_name("PATH|-");
    app.add_option("--record", o.record,
                   "write the player's input as a script to this file when the run ends")
        ->type_name("FILE");
    AddSeconds(app, "--until", o.until, "stop after this many seconds of game time");
    app.add_flag("--fixed-step", o.fixedStep,
                 "in the window, every frame advances the game 1/60 s, as fast as frames are drawn, whatever "
                 "the clock says (a scripted window run plays the same on a busy machine)");
    // The lower bound keeps -1, the mark for "no level asked for", out of reach of the user. The
    // upper bound is open because the number of levels is known only once the scene is loaded;
    // RunSession checks it then.
    AddInteger(app, "--level", o.level, 0, INT_MAX,
               "start level N (from 0) at once; script times count from its gameplay screen");
    app.add_option("--scene", o.scene,
                   "the scene to load, inside the content folder (default scenes/main.json)")
        ->type_name("FILE");
    AddTextOptions(app, o);

    // Commands: one block each.
    CLI::App* validate =
        AddCommand(app, "validate", "check every content file (exit 1 on any error)", RunValidate, chosen);
    // DIR and --content fill the same field, so the folder can be given either way.
    validate->add_option("DIR", o.content, "the content folder to check (default: the game's own)");
    // Shared options are added again on each command that takes them: unless fallthrough is
    // switched on, CLI11 does not pass an option written after a command's name back to the main
    // parser.
    AddContent(*validate, o);

    CLI::App* verify =
        AddCommand(app, "verify", "replay every level's recorded solutions headless", RunVerify, chosen);
    AddContent(*verify, o);

    CLI::App* demo = AddCommand(app, "demo", "play every level with its solution and write a contact sheet",
                                RunDemo, chosen);
    AddContent(*demo, o);
    // o.out stays empty when the option is not given. Demo and gallery have different default
    // folders, so the shared field cannot carry one for both.
    demo->add_option("--out", o.out, "the folder for the contact sheet (default ./snoot-demo)")
        ->type_name("DIR");

    CLI::App* skins =
        AddCommand(app, "render-skins", "write one picture of the dog per skin", RunRenderSkins, chosen);
    AddContent(*skins, o);
    // Required, so leaving it out is a parse error and ends with exit code 2.
    skins->add_option("--out", o.out, "the folder for the pictures")->type_name("DIR")->required();

    CLI::App* icons = AddCommand(app, "render-icons", "write the application icon at the desktop's sizes",
                                 RunRenderIcons, chosen);
    AddContent(*icons, o);
    icons->add_option("--out", o.out, "the icon theme folder (DIR/<N>x<N>/apps/)")
        ->type_name("DIR")
        ->required();

    CLI::App* layout =
        AddCommand(app, "check-layout", "check every screen state for layout faults (exit 1 on any)",
                   RunCheckLayout, chosen);
    layout->add_option("DIR", o.content, "the content folder to check (default: the game's own)");
    AddContent(*layout, o);
    AddTextOptions(*layout, o);
    AddSize(*layout, o);

    CLI::App* gallery = AddCommand(
        app, "gallery", "write a picture of every screen state and a contact sheet", RunGallery, chosen);
    AddContent(*gallery, o);
    AddTextOptions(*gallery, o);
    AddSize(*gallery, o);
    gallery->add_option("--out", o.out, "the folder for the pictures (default build/gallery)")
        ->type_name("DIR");

    CLI::App* ghosts = AddCommand(
        app, "ghosts",
        "replay every level's recorded win and write the nose tip's way as its hint (content/hints)",
        RunGhosts, chosen);
    AddContent(*ghosts, o);

    // solve and explore read the words after their name themselves.
    const std::pair<const char*, const char*> tools[] = {
        {"solve", "search joystick input until LEVEL (an index or a level file) is won (snoot solve -h)"},
        {"explore", "play a battery of simple inputs on LEVEL: trivial wins, soft locks (snoot explore -h)"},
        {"tolerance",
         "the share of slightly mistimed or misaimed copies of LEVEL's recorded win that still win, per move "
         "(snoot tolerance -h)"}};
    for (const auto& [name, help] : tools) {
        CLI::App* tool = app.add_subcommand(name, help);
        // Makes CLI11 leave the words it does not know in remaining() instead of rejecting them.
        // With the help flag removed on the next line, -h is such a word too and reaches the tool:
        // `snoot solve 3 -h` hands over "3" and "-h".
        tool->prefix_command();
        tool->set_help_flag();
        // A copy of its own, because before C++20 a lambda cannot capture a structured binding.
        const std::string command = name;
        tool->callback([&chosen, tool, command] {
            // remaining() is read inside the callback, when the words have been parsed; at
            // registration it would still be empty. The Options are ignored, so options written
            // before the tool's name do not reach it.
            chosen = [args = tool->remaining(), command](const Options&) {
                return RunLevelTool(command, args);
            };
        });
    }

    // Help, full help and version requests are exceptions derived from ParseError, so they have to
    // be caught before it. Otherwise asking for help would be reported as an error with exit code
    // 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "snoot: %s (snoot --help for usage)\n", e.what());
        return 2;
    }
    try {
        return chosen(o);
    } catch (const std::filesystem::filesystem_error& e) {
        // A path the system refuses to look at (too long, inside a folder this user may not read): said,
        // not an abort.
        std::fprintf(stderr, "snoot: %s\n", e.what());
        return 2;
    }
}

}  // namespace App
