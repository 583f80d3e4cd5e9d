/*
 * Answers language queries from one fixed table. Lookups by code go through IndexOf and return
 * references into that table, which lives as long as the program.
 */
#include "game/level/language_choice.h"

#include <array>

namespace Level {

namespace {
constexpr std::array<LanguageOption, 7> kOptions{{{kSystemLanguage, "SYSTEM"},
                                                  {"en", "English"},
                                                  {"de", "Deutsch"},
                                                  {"fr", "Français"},
                                                  {"es", "Español"},
                                                  {"pt_BR", "Português (Brasil)"},
                                                  {"ru", "Русский"}}};

// An unknown code counts as entry 0, so the system's option must stay first.
size_t IndexOf(std::string_view code) {
    for (size_t i = 0; i < kOptions.size(); ++i)
        if (kOptions[i].code == code) return i;
    return 0;
}
}  // namespace

std::span<const LanguageOption> OfferedLanguages() {
    return kOptions;
}

const LanguageOption& LanguageOf(std::string_view code) {
    return kOptions[IndexOf(code)];
}

const LanguageOption& NextLanguage(std::string_view code, int steps) {
    const auto n = static_cast<int>(kOptions.size());
    // steps % n can be negative, so n is added before the last remainder: from index 0, -1 step
    // gives 6, "ru".
    const int at = (static_cast<int>(IndexOf(code)) + steps % n + n) % n;
    return kOptions[static_cast<size_t>(at)];
}

}  // namespace Level
