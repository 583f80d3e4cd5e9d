// The language in use and the lookup; the pseudo-language; placeholders; the system's language.
#include <snoot/content.h>
#include <snoot/translation.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace snoot {

namespace {

// "pt-BR", "pt_BR.UTF-8@latin" and "pt_br" all as "pt_BR"; "C" and "POSIX" as "en".
std::string Normalise(std::string_view code) {
    // An encoding or modifier goes first, so "C.UTF-8" is already "C" when the next test looks at
    // it. With neither mark, find_first_of gives npos and the whole code is kept.
    std::string s(code.substr(0, code.find_first_of(".@")));
    std::replace(s.begin(), s.end(), '-', '_');
    if (s == "C" || s == "POSIX") return kSourceLanguage;
    size_t u = s.find('_');
    // Everything after the first underscore goes to upper case and the rest to lower, so "zh-Hant"
    // becomes "zh_HANT". Catalogue keys and requested codes both pass through here, which is what
    // lets them be compared as plain strings.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char>(u != std::string::npos && i > u
                                     ? std::toupper(static_cast<unsigned char>(s[i]))
                                     : std::tolower(static_cast<unsigned char>(s[i])));
    return s;
}

// Expects a normalised code, since only an underscore is looked for: "pt_BR" gives "pt", and "de"
// comes back whole.
std::string LanguagePart(const std::string& code) {
    return code.substr(0, code.find('_'));
}

// std::getenv returns char*, so its own address would not fit the function pointer type that
// SystemLanguages takes.
const char* RealGetenv(const char* name) {
    return std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read on the main thread at start-up
}

// UTF-8 code points of s, each as its bytes.
std::vector<std::string> CodePoints(std::string_view s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length. A stray continuation byte counts as one,
        // so the loop moves on even through malformed text.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence cut off by the end of the string yields just the bytes that are left.
        len = std::min(len, s.size() - i);
        out.emplace_back(s.substr(i, len));
        i += len;
    }
    return out;
}

// An accented letter for each ASCII letter (all in DejaVu, as every shipped language's letters are).
std::string Accent(char c) {
    static const char* const lower[26] = {"á", "ƀ", "ç", "ð", "é", "ƒ", "ĝ", "ĥ", "î", "ĵ", "ķ", "ļ", "ɱ",
                                          "ñ", "ö", "þ", "ǫ", "ŕ", "š", "ţ", "û", "ṽ", "ŵ", "ẋ", "ý", "ž"};
    static const char* const upper[26] = {"Å", "Ɓ", "Ç", "Ð", "É", "Ƒ", "Ĝ", "Ĥ", "Î", "Ĵ", "Ķ", "Ļ", "Ṁ",
                                          "Ñ", "Ö", "Þ", "Ǫ", "Ŕ", "Š", "Ţ", "Û", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};
    if (c >= 'a' && c <= 'z') return lower[c - 'a'];
    if (c >= 'A' && c <= 'Z') return upper[c - 'A'];
    return std::string(1, c);
}

}  // namespace

// Makes one pass over the pattern and does not scan inserted arguments again, so an argument that
// holds "{0}" appears literally.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as the text "{0}"
        // and not as the first argument.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = pattern.find('}', i + 1);
            std::string_view digits =
                close == std::string_view::npos ? std::string_view() : pattern.substr(i + 1, close - i - 1);
            // At most three digits are accepted, which keeps the index at 999 or less, so
            // std::stoi cannot overflow and throw.
            bool number =
                !digits.empty() && digits.size() < 4 &&
                std::all_of(digits.begin(), digits.end(), [](char d) { return d >= '0' && d <= '9'; });
            if (number) {
                size_t index = static_cast<size_t>(std::stoi(std::string(digits)));
                // An index with no argument falls through to the plain copy below: with two
                // arguments, "{5}" stays "{5}" in the output.
                if (index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

std::string PseudoText(std::string_view source) {
    std::string out = "[";
    size_t letters = 0;
    for (size_t i = 0; i < source.size(); ++i) {
        // A placeholder stays whole: it is filled in after the lookup.
        if (source[i] == '{') {
            size_t close = source.find('}', i);
            if (close != std::string_view::npos) {
                out += source.substr(i, close - i + 1);
                // A placeholder counts with its braces, by its length in the pattern, as the
                // length of the final argument is not known here.
                letters += close - i + 1;
                i = close;
                continue;
            }
        }
        unsigned char c = static_cast<unsigned char>(source[i]);
        if (c >= 0x80) {
            // The whole sequence is copied unaccented and counted as one letter. substr clips a
            // sequence that runs past the end, and i then ends the loop.
            size_t len = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
            out += source.substr(i, len);
            i += len - 1;
        } else {
            out += Accent(source[i]);
        }
        ++letters;
    }
    // 40 % more than the source, brackets included; the filler is words, so a long label still wraps.
    size_t wanted = static_cast<size_t>(std::ceil(static_cast<double>(letters) * 1.4));
    size_t have = letters + 2;
    static const std::vector<std::string> filler =
        CodePoints(" ŵûñ ţŵö ţĥŕéé ƒöûŕ ƒîṽé šîẋ šéṽéñ éîĝĥţ ñîñé ţéñ");
    for (size_t k = 0; have < wanted; ++have, ++k) {
        const std::string& cp = filler[k % filler.size()];
        out += cp == " " && have + 1 == wanted ? "ẋ" : cp;  // no space before the closing bracket
    }
    out += "]";
    return out;
}

// Returns normalised codes, most wanted first, in the form Match takes. With LANG=de_DE.UTF-8 and
// LANGUAGE=de:fr the result is "de", "fr", "de_DE". It is empty when no locale variable is set.
std::vector<std::string> SystemLanguages(const char* (*getenv)(const char*)) {
    if (!getenv) getenv = RealGetenv;
    std::vector<std::string> out;
    auto value = [&](const char* name) -> std::string {
        const char* v = getenv(name);
        return v ? v : "";
    };
    std::string locale;
    // A variable that is set but empty counts as unset, so the search goes on to the next name.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale = value(name); !locale.empty()) break;
    // As gettext: LANGUAGE is a list of wishes, heard unless the locale is the plain C one.
    std::string list = value("LANGUAGE");
    // A missing locale is treated as "C", so LANGUAGE on its own adds nothing.
    if (!list.empty() && Normalise(locale.empty() ? "C" : locale) != kSourceLanguage) {
        size_t start = 0;
        while (start <= list.size()) {
            size_t colon = list.find(':', start);
            std::string one =
                list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            // Empty pieces, as in "de::fr" or after a trailing colon, are skipped.
            if (!one.empty()) out.push_back(Normalise(one));
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
    }
    if (!locale.empty()) out.push_back(Normalise(locale));
    return out;
}

std::vector<std::string> Translator::LoadCatalogues(ContentLibrary& library) {
    std::vector<std::string> errors;
    std::error_code ec;
    std::filesystem::path folder = library.Root() / "locale";
    std::vector<std::string> files;
    // The error_code overload makes a missing folder an empty listing instead of an exception.
    for (const auto& f : std::filesystem::directory_iterator(folder, ec))
        if (f.path().extension() == ".po") files.push_back("locale/" + f.path().filename().string());
    // Directory order is unspecified. Sorting fixes which file wins when two names normalise
    // alike: "pt_BR.po" sorts after "pt-BR.po" and replaces it.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        std::string error;
        const void* asset = library.LoadAsset("catalogue", file, &error);
        if (!asset) {
            // A file that fails to load costs only its own language; its message is kept and the
            // loop goes on.
            errors.push_back(error);
            continue;
        }
        // The asset is reached through a const pointer, so the language is changed on a copy.
        Catalogue c = *static_cast<const Catalogue*>(asset);
        // The file's name is its language: a translator copies de.po to it.po and the game has Italian.
        c.language = Normalise(std::filesystem::path(file).stem().string());
        AddCatalogue(std::move(c));
    }
    return errors;
}

// A catalogue with the same normalised code is replaced. The generation rises even if that
// language is not in use, but Changed is raised only by Use.
void Translator::AddCatalogue(Catalogue catalogue) {
    std::string code = Normalise(catalogue.language);
    if (catalogue.name.empty()) catalogue.name = code;
    _catalogues[code] = std::move(catalogue);
    ++_generation;
}

std::vector<Translator::Choice> Translator::Languages() const {
    std::vector<Choice> out{{kSourceLanguage, "English"}};
    // The source language is already listed first, so a catalogue for it must not add a second
    // entry.
    for (const auto& [code, c] : _catalogues)
        if (code != kSourceLanguage) out.push_back({code, c.name});
    return out;
}

// Each wish is tried fully before the next: the exact code, then the bare language, then another
// region of it. With only pt_BR loaded, "pt_PT" followed by "de" gives pt_BR.
std::string Translator::Match(const std::vector<std::string>& wanted) const {
    for (const std::string& w : wanted) {
        std::string code = Normalise(w);
        // Must come before the language fallback, which would reduce "en_XA" to plain "en".
        if (code == "en_XA") return kPseudoLanguage;
        if (code == kSourceLanguage || _catalogues.count(code)) return code;
        std::string lang = LanguagePart(code);
        if (lang == kSourceLanguage) return kSourceLanguage;
        if (_catalogues.count(lang)) return lang;
        for (const auto& [have, c] : _catalogues)
            if (LanguagePart(have) == lang) return have;
    }
    return kSourceLanguage;
}

void Translator::Use(const std::string& code) {
    std::string next = code.empty() ? std::string(kSourceLanguage) : Match({code});
    // Cleared before the early return, so choosing the language already in use still removes a
    // pin.
    _pinned = false;
    if (next == _current) return;
    _current = next;
    ++_generation;
    // Raised last, so listeners that translate again already get the new language and generation.
    Changed.Raise();
}

void Translator::Pin(const std::string& code) {
    Use(code);
    // Has to follow Use, which clears the flag. Listeners called during that switch therefore
    // still see it unpinned.
    _pinned = true;
}

// Null when the current code has no catalogue; the lookups then fall back to the source text.
const Catalogue* Translator::Active() const {
    auto it = _catalogues.find(_current);
    return it == _catalogues.end() ? nullptr : &it->second;
}

std::string Translator::Translate(std::string_view source) const {
    // Empty text is returned as it is, because PseudoText would turn it into "[]".
    if (_current == kPseudoLanguage) return source.empty() ? std::string() : PseudoText(source);
    if (const Catalogue* c = Active()) {
        auto it = c->entries.find(source);
        // An empty first form means not yet translated, so the source text is shown instead.
        if (it != c->entries.end() && !it->second.forms.empty() && !it->second.forms[0].empty())
            return it->second.forms[0];
    }
    return std::string(source);
}

// Entries are found by the singular text alone; the other text serves only as the fallback when n
// is not 1.
std::string Translator::TranslatePlural(std::string_view one, std::string_view other, unsigned long n) const {
    std::string_view english = n == 1 ? one : other;
    if (_current == kPseudoLanguage) return PseudoText(english);
    if (const Catalogue* c = Active()) {
        auto it = c->entries.find(one);
        if (it != c->entries.end() && it->second.plural) {
            // The catalogue's own plural rule picks the form, so a plural entry must hold a form
            // for every index that FormFor can return.
            const std::string& form = it->second.forms[static_cast<size_t>(c->plural.FormFor(n))];
            if (!form.empty()) return form;
        }
    }
    return std::string(english);
}

}  // namespace snoot
