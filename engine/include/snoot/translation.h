// Translations: the texts a player sees, looked up in the catalogue of the language being shown. Catalogues
// are gettext .po files (content/locale/LANG.po), read by the engine itself; the source texts (English) are
// their msgids and are shown as they are when a catalogue has no translation. The engine offers the
// mechanism — reading catalogues, choosing a language, lookup, plural forms by the catalogue's own
// Plural-Forms expression, the en-XA pseudo-language — and the game decides which texts go through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <snoot/event.h>

namespace snoot {

class ContentLibrary;

// Marks a source text for the catalogue template (scripts/make_pot reads these) and gives it back unchanged:
// the lookup happens where the text is shown. `N_("Level {0}")`.
constexpr const char* N_(const char* text) {
    return text;
}
// A text with a plural: the singular and the plural source text, for NN_("{0} coin", "{0} coins").
struct PluralText {
    const char* one;
    const char* other;
};
constexpr PluralText NN_(const char* one, const char* other) {
    return {one, other};
}

// A catalogue's Plural-Forms: "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);". The expression is C's
// (n, decimal numbers, ! * / % + - < <= > >= == != && || ?: and parentheses), evaluated on unsigned longs.
class PluralRule {
  public:
    // English's: two forms, the first for exactly one.
    PluralRule();
    // The rule of a Plural-Forms header value; false with the reason in *error when it does not parse.
    static bool Parse(std::string_view header, PluralRule* out, std::string* error);
    int Count() const { return _count; }
    // The form for n: 0 .. Count()-1 (an expression that gives more, or divides by zero, gives form 0).
    int FormFor(unsigned long n) const;

    struct Node;

  private:
    int _count = 2;
    std::shared_ptr<const Node> _expr;
};

// One .po file, read.
struct Catalogue {
    struct Entry {
        std::vector<std::string> forms;  // msgstr, or msgstr[0..]; empty texts are untranslated
        bool plural = false;             // had a msgid_plural
        std::string pluralId;            // the msgid_plural
        int line = 0;                    // where its msgid stands
    };
    std::string language;  // the header's Language ("de", "pt_BR")
    std::string name;      // the header's X-Language-Name: the language's own name ("Deutsch")
    PluralRule plural;
    // By msgid (with its msgctxt and "\x04" before it when it has one). Fuzzy entries and the header are
    // left out: a translator's unfinished guess is not shown.
    std::map<std::string, Entry, std::less<>> entries;
};

// Reads .po text; false with "FILE:LINE: what" ("line LINE: what" without a file name) in *error on the first
// fault (a broken quote, an unknown
// keyword, a msgstr[N] out of order, a Plural-Forms that does not parse, a plural entry with a number of
// forms other than nplurals, a msgid given twice).
bool ReadCatalogue(std::string_view text, const std::string& file, Catalogue* out, std::string* error);
// Reads a .po file.
bool LoadCatalogue(const std::filesystem::path& file, Catalogue* out, std::string* error);

// The pseudo-language's form of a source text: every letter accented, longer by at least 40 % (filler words
// at the end, so a label can still wrap), and bracketed, so a text that skips the lookup, or is cut off,
// shows at a glance. Placeholders ({0}) and line breaks stay as they are.
std::string PseudoText(std::string_view source);
inline constexpr const char* kPseudoLanguage = "en-XA";
inline constexpr const char* kSourceLanguage = "en";

// "{0}", "{1}", ... in `pattern` replaced by the arguments; "{{" and "}}" are braces; a placeholder without
// its argument stays as it is.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

// The languages the system asks for, most wanted first: LANGUAGE (a colon list), else the first set of
// LC_ALL, LC_MESSAGES and LANG; each without its codeset and modifier ("pt_BR.UTF-8" gives "pt_BR"), the C
// and POSIX locales as "en". `getenv` is the environment's reader (tests pass their own).
std::vector<std::string> SystemLanguages(const char* (*getenv)(const char*) = nullptr);

// The engine's language: the shipped catalogues, the one in use, the lookup.
class Translator {
  public:
    // Every locale/*.po under the content root, read through the library (its path rules hold). Returns the
    // error lines of the catalogues that did not read (those are left out).
    std::vector<std::string> LoadCatalogues(ContentLibrary& library);
    void AddCatalogue(Catalogue catalogue);  // keyed by its file's language

    struct Choice {
        std::string code;  // "en", "de", "pt_BR"
        std::string name;  // in its own language: "English", "Deutsch"
    };
    // English, then each catalogue in code order (the pseudo-language is not among them).
    std::vector<Choice> Languages() const;
    // The best shipped language for what is wanted, most wanted first: an exact code ("pt_BR", "pt-BR"),
    // else the language alone ("de_AT" finds "de"), else another country's ("pt_PT" finds "pt_BR"); "en" when
    // none matches. "en-XA" (or "en_XA") is the pseudo-language.
    std::string Match(const std::vector<std::string>& wanted) const;

    // Shows `code` from now on ("" or an unknown code: English). Raises Changed when it is another one.
    void Use(const std::string& code);
    const std::string& Current() const { return _current; }

    // A language the program was told to show (--language): the game's stored setting does not replace it.
    void Pin(const std::string& code);
    bool IsPinned() const { return _pinned; }

    // The text in the current language: its translation, or the source itself when there is none.
    std::string Translate(std::string_view source) const;
    // The form for n, from the current language's plural rule; English's rule without a translation.
    std::string TranslatePlural(std::string_view one, std::string_view other, unsigned long n) const;

    // A number that changes whenever the language does (a drawn text measured earlier is measured again).
    uint64_t Generation() const { return _generation; }
    Event<> Changed;

  private:
    const Catalogue* Active() const;
    std::map<std::string, Catalogue> _catalogues;
    std::string _current = kSourceLanguage;
    bool _pinned = false;
    uint64_t _generation = 1;
};

}  // namespace snoot
