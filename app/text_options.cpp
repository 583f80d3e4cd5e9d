/*
 * Reads the language and text size from the command line into Options, then pins them on the
 * engine after the catalogues are loaded, since a language can only be matched against those
 * known; an option left out pins nothing.
 */
#include "app/text_options.h"

#include <snoot/content.h>
#include <snoot/engine.h>

namespace App {

void AddTextOptions(CLI::App& app, Options& o) {
    app.add_option("--language", o.language,
                   "show the game in this language (de, fr, es, pt_BR, ru, en, or en-XA, the pseudo-language "
                   "for layout checks); default: the player's setting, else the system's")
        ->type_name("CODE");
    app.add_option_function<std::string>(
           "--text-size",
           [&o](const std::string& text) {
               // The exact text is compared, so "0125" is refused and std::stoi below cannot
               // throw.
               if (text != "100" && text != "125" && text != "150")
                   throw CLI::ValidationError("--text-size", "needs 100, 125 or 150, got '" + text + "'");
               o.textSize = std::stoi(text);
           },
           "draw every text this many per cent of its size (100, 125, 150); default: the player's setting")
        ->type_name("PERCENT");
}

bool SetUpTexts(snoot::Engine& engine, snoot::ContentLibrary& library, const Options& o, std::string* error) {
    snoot::Translator& texts = engine.Texts();
    // Once more than one language is known, a repeated call does not load again.
    if (texts.Languages().size() <= 1)
        for (const std::string& e : texts.LoadCatalogues(library)) engine.GetLog().Error(e);
    if (!o.language.empty()) {
        std::string code = texts.Match({o.language});
        // The source language as the match is accepted only if the request itself was English:
        // "en_GB" passes, while "xx" ending up there is an error.
        bool english =
            o.language == "en" || o.language.rfind("en_", 0) == 0 || o.language.rfind("en-", 0) == 0;
        if (code == snoot::kSourceLanguage && !english) {
            std::string known;
            for (const auto& l : texts.Languages()) known += (known.empty() ? "" : ", ") + l.code;
            *error = "snoot: --language " + o.language + ": this game has " + known + " (and " +
                     snoot::kPseudoLanguage + ")";
            return false;
        }
        texts.Pin(code);
    }
    // 0 leaves the scale alone; 125 pins 1.25.
    if (o.textSize > 0) engine.PinTextScale(static_cast<float>(o.textSize) / 100.0f);
    return true;
}

}  // namespace App
