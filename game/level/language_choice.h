// The languages the settings panel offers and how the choice is stored: the preferences key "Language" holds
// "" (follow LANGUAGE, LC_ALL and LANG) or one of the codes below. The translation lookup reads the
// same key and listens to PlayerSettings::Language for a change made while the game runs.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Level {

struct LanguageOption {
    std::string_view code;  // "" (the system's), "en", "de", "fr", "es", "pt_BR", "ru"
    std::string_view name;  // as its speakers write it
};

constexpr std::string_view kSystemLanguage = "";

std::span<const LanguageOption> OfferedLanguages();
// The option stored under that code; the first (the system's) for a code not offered.
const LanguageOption& LanguageOf(std::string_view code);
// The option after (steps > 0) or before that code, wrapping round.
const LanguageOption& NextLanguage(std::string_view code, int steps = 1);

}  // namespace Level
