// The .po reader: entries of msgctxt / msgid / msgid_plural / msgstr / msgstr[N], each a C string that may
// go on over the following lines, "#," flags (a fuzzy entry is left out), other comments skipped.
#include <snoot/translation.h>
#include <cctype>
#include <fstream>
#include <sstream>

namespace snoot {

namespace {

// The entry being read, until Finish stores or refuses it. The flags tell a text given as "" from
// one not given: msgid "" without msgctxt is the header, while msgctxt "" still makes a context.
// Once forms is non-empty the entry counts as complete.
struct Pending {
    std::string context, id, pluralId;
    bool hasContext = false, hasId = false, hasPlural = false, fuzzy = false;
    std::vector<std::string> forms;
    int line = 0;
};

// Run splits the text into lines and hands keyword lines to Keyword, which fills _pending; Finish
// checks the entry and passes it to Header or adds it to _out. The first error stops the reading.
// A Reader serves one Run, since its state is not reset.
class Reader {
  public:
    Reader(std::string_view text, const std::string& file, Catalogue* out)
        : _text(text), _file(file), _out(out) {}

    bool Run(std::string* error) {
        std::string* target = nullptr;  // the string a continuation line adds to
        size_t pos = 0;
        // After a last line without a newline pos is size + 1 and the loop ends; after a closing
        // newline pos equals size and one more, empty line is read.
        while (pos <= _text.size() && _error.empty()) {
            size_t end = _text.find('\n', pos);
            if (end == std::string_view::npos) end = _text.size();
            std::string_view line = _text.substr(pos, end - pos);
            ++_line;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            pos = end + 1;
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
            if (line.empty()) {
                if (!_pending.forms.empty()) Finish();  // a blank line ends a complete entry
                // Finish has emptied the string target pointed into. An unfinished entry stays
                // pending, but its strings cannot continue across the gap.
                target = nullptr;
                continue;
            }
            if (line[0] == '#') {
                // A comment ends the entry before it only when that entry is complete.
                if (!_pending.forms.empty()) Finish();
                // Set after Finish, so the flag belongs to the entry that follows; |= keeps it
                // when another "#," line has other flags.
                if (line.substr(0, 2) == "#,") _pending.fuzzy |= line.find("fuzzy") != std::string_view::npos;
                target = nullptr;
                continue;
            }
            if (line[0] == '"') {
                if (!target) {
                    Fail("a string that continues nothing");
                    break;
                }
                std::string more;
                if (!Quoted(line, &more)) break;
                *target += more;
                continue;
            }
            // Without a blank, keyword is the whole line and rest is empty, which Quoted refuses.
            size_t space = line.find_first_of(" \t");
            std::string_view keyword = line.substr(0, space);
            std::string_view rest =
                space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
            std::string value;
            if (!Quoted(rest, &value)) break;
            // target points into _pending, so continuation lines lengthen the stored text in
            // place.
            target = Keyword(keyword, std::move(value));
            if (!target) break;
        }
        // Takes a last entry that no blank line closed; otherwise _pending is empty and this does
        // nothing.
        if (_error.empty()) Finish();
        if (_error.empty() && !_sawHeader) {
            _line = 1;
            Fail("no header entry (msgid \"\") with the Language and Plural-Forms");
        }
        if (!_error.empty()) {
            *error = _error;
            return false;
        }
        return true;
    }

  private:
    // Stores value in the field the keyword names and returns that field for continuation lines,
    // or null after an error.
    std::string* Keyword(std::string_view keyword, std::string value) {
        if (keyword == "msgctxt" || keyword == "msgid") {
            // Entries may follow each other without a blank line. A msgctxt after a msgid that has
            // no msgstr also ends up here, and Finish reports the missing msgstr.
            if (!_pending.forms.empty() || (keyword == "msgctxt" && _pending.hasId)) Finish();
            if (keyword == "msgctxt") {
                if (_pending.hasContext) return Fail("a second msgctxt");
                _pending.hasContext = true;
                _pending.context = std::move(value);
                return &_pending.context;
            }
            if (_pending.hasId) return Fail("a msgid without its msgstr before it");
            _pending.hasId = true;
            _pending.line = _line;
            _pending.id = std::move(value);
            return &_pending.id;
        }
        if (!_pending.hasId) return Fail("\"" + std::string(keyword) + "\" before any msgid");
        if (keyword == "msgid_plural") {
            if (_pending.hasPlural || !_pending.forms.empty()) return Fail("msgid_plural out of place");
            _pending.hasPlural = true;
            _pending.pluralId = std::move(value);
            return &_pending.pluralId;
        }
        if (keyword == "msgstr") {
            if (_pending.hasPlural) return Fail("a plural entry needs msgstr[0], msgstr[1], ...");
            if (!_pending.forms.empty()) return Fail("a second msgstr");
            _pending.forms.push_back(std::move(value));
            return &_pending.forms.back();
        }
        // At least one character must stand between the brackets: "msgstr[]" has 8 and ends as an
        // unknown keyword.
        if (keyword.substr(0, 7) == "msgstr[" && keyword.size() > 8 && keyword.back() == ']') {
            if (!_pending.hasPlural) return Fail("msgstr[N] in an entry without msgid_plural");
            // "msgstr[1]" has 9 characters, so this takes 1 from position 7. Comparing it as text
            // with the count so far forces the forms into order from 0, without gaps or repeats,
            // and refuses "msgstr[01]".
            std::string_view digits = keyword.substr(7, keyword.size() - 8);
            if (digits != std::to_string(_pending.forms.size()))
                return Fail(std::string(keyword) + " where msgstr[" + std::to_string(_pending.forms.size()) +
                            "] belongs");
            // This may move the earlier forms, but target is replaced by the pointer returned
            // here.
            _pending.forms.push_back(std::move(value));
            return &_pending.forms.back();
        }
        return Fail("unknown keyword \"" + std::string(keyword) + "\"");
    }

    // Empties _pending before any check, so each way out leaves it ready for the next entry. Since
    // the fuzzy test comes last, a fuzzy entry without msgstr is still an error and a fuzzy header
    // is still used.
    void Finish() {
        Pending p = std::move(_pending);
        _pending = Pending{};
        if (!p.hasId && !p.hasContext) return;
        int at = _line;
        // Fail prints _line, so it holds the msgid's line during the checks; the reading position
        // is put back at the end, or later line numbers would be wrong.
        _line = p.line;
        if (p.forms.empty()) {
            Fail("msgid \"" + p.id + "\" has no msgstr");
        } else if (p.id.empty() && !p.hasContext) {
            Header(p.forms[0]);
        } else if (!p.fuzzy) {
            // The \x04 separator is gettext's own: context "menu" with id "Open" gives
            // "menu\x04Open", distinct from a plain "Open".
            std::string key = p.hasContext ? p.context + '\x04' + p.id : p.id;
            if (_out->entries.count(key)) {
                Fail("msgid \"" + p.id + "\" is given twice");
            } else if (p.hasPlural && static_cast<int>(p.forms.size()) != _out->plural.Count()) {
                Fail("msgid \"" + p.id + "\" has " + std::to_string(p.forms.size()) +
                     " plural forms, the catalogue's rule " + std::to_string(_out->plural.Count()));
            } else {
                Catalogue::Entry e;
                e.forms = std::move(p.forms);
                e.plural = p.hasPlural;
                e.pluralId = std::move(p.pluralId);
                e.line = p.line;
                _out->entries.emplace(std::move(key), std::move(e));
            }
        }
        if (_error.empty()) _line = at;
    }

    // The text is already unescaped, so each \n written in the file is a real line end here.
    void Header(const std::string& text) {
        if (_sawHeader) {
            Fail("a second header entry");
            return;
        }
        if (!_out->entries.empty()) {
            Fail("the header entry must come first (the plural rule is needed by the entries)");
            return;
        }
        _sawHeader = true;
        std::istringstream lines(text);
        std::string l;
        bool hasPlural = false;
        while (std::getline(lines, l)) {
            // Only the first colon splits, so a plural expression keeps the colons of its ?:
            // operators.
            size_t colon = l.find(':');
            if (colon == std::string::npos) continue;
            std::string key = l.substr(0, colon), value = l.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.erase(0, 1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.pop_back();
            if (key == "Language") _out->language = value;
            if (key == "X-Language-Name") _out->name = value;
            if (key == "Plural-Forms") {
                hasPlural = true;
                std::string why;
                if (!PluralRule::Parse(value, &_out->plural, &why)) Fail(why);
            }
        }
        if (_error.empty() && !hasPlural) Fail("the header has no Plural-Forms");
    }

    // A C string literal making up the whole of `s`: "…" with \n \t \r \" \\ \a \b \f \v and octal escapes.
    bool Quoted(std::string_view s, std::string* out) {
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        // A lone quote is both first and last character, hence the length test.
        if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
            Fail("a quoted string expected");
            return false;
        }
        for (size_t i = 1; i + 1 < s.size(); ++i) {
            char c = s[i];
            if (c == '"') {
                Fail("a quote inside a string must be written \\\"");
                return false;
            }
            if (c != '\\') {
                *out += c;
                continue;
            }
            // Only the closing quote is left after this backslash, as in "abc\", so there is
            // nothing to escape.
            if (i + 2 >= s.size()) {
                Fail("a string ends in a lone backslash");
                return false;
            }
            char e = s[++i];
            switch (e) {
                case 'n':
                    *out += '\n';
                    break;
                case 't':
                    *out += '\t';
                    break;
                case 'r':
                    *out += '\r';
                    break;
                case 'a':
                    *out += '\a';
                    break;
                case 'b':
                    *out += '\b';
                    break;
                case 'f':
                    *out += '\f';
                    break;
                case 'v':
                    *out += '\v';
                    break;
                case '"':
                    *out += '"';
                    break;
                case '\\':
                    *out += '\\';
                    break;
                default:
                    if (e >= '0' && e <= '7') {
                        int v = e - '0';
                        // Takes up to two more octal digits: \101 goes 1, 8, 65, the letter A. The
                        // bound on i keeps the closing quote out.
                        for (int k = 0; k < 2 && i + 2 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7'; ++k)
                            v = v * 8 + (s[++i] - '0');
                        *out += static_cast<char>(v);
                    } else {
                        Fail(std::string("unknown escape \\") + e);
                        return false;
                    }
            }
        }
        return true;
    }

    std::string* Fail(const std::string& what) {
        if (_error.empty())
            _error = (_file.empty() ? "line " : _file + ":") + std::to_string(_line) + ": " + what;
        return nullptr;
    }

    // The text and the file name are not copied and must outlive the Reader.
    std::string_view _text;
    const std::string& _file;
    Catalogue* _out;
    Pending _pending;
    int _line = 0;
    bool _sawHeader = false;
    std::string _error;
};

}  // namespace

// Reads into a local catalogue and moves it out only on success, so a failed read leaves *out as
// it was. error may be null.
bool ReadCatalogue(std::string_view text, const std::string& file, Catalogue* out, std::string* error) {
    Catalogue c;
    std::string why;
    if (!Reader(text, file, &c).Run(&why)) {
        if (error) *error = why;
        return false;
    }
    *out = std::move(c);
    return true;
}

bool LoadCatalogue(const std::filesystem::path& file, Catalogue* out, std::string* error) {
    // Binary mode keeps the bytes unchanged; Run strips the \r of CRLF lines itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file.string() + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ReadCatalogue(text.str(), file.string(), out, error);
}

}  // namespace snoot
