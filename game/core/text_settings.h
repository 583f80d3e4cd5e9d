// The player's language and text size: settings of their own in the preferences store ("Language",
// "TextSize"), applied to the engine's translator and text scale. The settings panel builds on these; the
// game applies the stored ones at start-up (ApplyStoredTextSettings).
//
// Language: "" follows the system (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); otherwise a shipped language's code
// ("de", "pt_BR"). A language the program was started with (--language) is kept until the player picks one.
// Text size: 100, 125 or 150 (per cent); any other stored number reads as the nearest of the three.
#pragma once

#include <string>
#include <vector>

namespace Core {

inline constexpr const char* kLanguageKey = "Language";
inline constexpr const char* kTextSizeKey = "TextSize";
inline constexpr int kTextSizes[] = {100, 125, 150};

struct LanguageChoice {
    std::string code;  // "" for the system's language, else "en", "de", ...
    std::string name;  // in its own language ("Deutsch"); the system choice's name is a source text
};
// "System" first, then English and every shipped catalogue, in code order.
std::vector<LanguageChoice> Languages();
// The stored setting: "" = follow the system.
std::string StoredLanguage();
// Stores the choice and shows it at once ("" = follow the system).
void SetLanguage(const std::string& code);
// What is shown now: "en", "de", ... ("en-XA" for the pseudo-language).
std::string CurrentLanguage();

// The stored text size in per cent (100 when none is stored).
int StoredTextSize();
// Stores and applies 100, 125 or 150 (another number: the nearest of them).
void SetTextSize(int percent);

// The stored language and text size, applied to the engine (what --language or --text-size pinned stays).
void ApplyStoredTextSettings();

}  // namespace Core
