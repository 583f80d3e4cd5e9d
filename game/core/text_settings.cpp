/*
 * Keeps the language and text size in the preferences store and passes them to the engine. The
 * setters store first, then apply; ApplyStoredTextSettings reads back and applies what is not
 * pinned. No state lives here: each access builds a short-lived PrefsValue.
 */
#include "game/core/text_settings.h"

#include <snoot/engine.h>
#include <cstdlib>

#include "game/core/prefs_value.h"

namespace Core {

namespace {

// The smallest distance wins: 113 is 13 from 100 but 12 from 125, so it gives 125.
int NearestSize(int percent) {
    int best = kTextSizes[0];
    for (int s : kTextSizes)
        if (std::abs(s - percent) < std::abs(best - percent)) best = s;
    return best;
}

// Read afresh each time: the settings panel and the start-up each keep no copy that could go stale.
std::string ReadLanguage() {
    PrefsValue<std::string> stored(kLanguageKey, "");
    return stored.Value();
}

void ShowLanguage(const std::string& code) {
    snoot::Translator& t = snoot::Engine::Current().Texts();
    t.Use(code.empty() ? t.Match(snoot::SystemLanguages()) : code);
}

}  // namespace

std::vector<LanguageChoice> Languages() {
    std::vector<LanguageChoice> out{{"", snoot::N_("System")}};
    for (const auto& l : snoot::Engine::Current().Texts().Languages()) out.push_back({l.code, l.name});
    return out;
}

std::string StoredLanguage() {
    return ReadLanguage();
}

void SetLanguage(const std::string& code) {
    PrefsValue<std::string> stored(kLanguageKey, "");
    stored.SetValue(code);
    // Reached even when the store refuses the write, so the choice still shows.
    ShowLanguage(code);
}

std::string CurrentLanguage() {
    return snoot::Engine::Current().Texts().Current();
}

int StoredTextSize() {
    PrefsValue<int32_t> stored(kTextSizeKey, 100);
    return NearestSize(stored.Value());
}

void SetTextSize(int percent) {
    // Rounded before storing: 130 is saved as 125 and applied as 1.25.
    int size = NearestSize(percent);
    PrefsValue<int32_t> stored(kTextSizeKey, 100);
    stored.SetValue(size);
    snoot::Engine::Current().SetTextScale(static_cast<float>(size) / 100.0f);
}

void ApplyStoredTextSettings() {
    snoot::Engine& engine = snoot::Engine::Current();
    // Only this path tests the pins; SetLanguage and SetTextSize apply without asking.
    if (!engine.Texts().IsPinned()) ShowLanguage(ReadLanguage());
    if (!engine.IsTextScalePinned()) engine.SetTextScale(static_cast<float>(StoredTextSize()) / 100.0f);
}

}  // namespace Core
