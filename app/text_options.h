// The run's texts: the content's catalogues loaded into the engine, and --language and --text-size applied
// (they pin what the player's stored settings would otherwise choose).
#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "app/commands.h"

namespace snoot {
class ContentLibrary;
class Engine;
}  // namespace snoot

namespace App {

// Adds --language and --text-size to a command.
void AddTextOptions(CLI::App& app, Options& o);

// Loads every catalogue of the content (a broken one is logged and left out) and applies the options. False
// with "snoot: --language …" in *error when the content has no such language.
bool SetUpTexts(snoot::Engine& engine, snoot::ContentLibrary& library, const Options& o, std::string* error);

}  // namespace App
