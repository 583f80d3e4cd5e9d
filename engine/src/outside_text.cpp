#include <snoot/outside_text.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>
#include <vector>

namespace snoot {

namespace {
using Json = nlohmann::json;

// Thrown out of the parse callback to stop at the depth limit. It is no Json exception, so
// ParseJsonText can tell it from a syntax error.
struct TooDeep {};

// nlohmann's own tree builder, refusing nesting deeper than kMaxJsonDepth and noting the first repeated key:
// a value at depth d sits inside d open arrays and objects. (The parser's callback form would do the same,
// at the cost of a function call and kept-value bookkeeping for every value.)
class BoundedDom : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

  public:
    BoundedDom(Json& out, std::string* duplicateKey) : Dom(out, true), _duplicateKey(duplicateKey) {}

    bool null() { return Value() && Dom::null(); }
    bool boolean(bool v) { return Value() && Dom::boolean(v); }
    bool number_integer(Json::number_integer_t v) { return Value() && Dom::number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value() && Dom::number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return Value() && Dom::number_float(v, s);
    }
    bool string(Json::string_t& v) { return Value() && Dom::string(v); }
    bool binary(Json::binary_t& v) { return Value() && Dom::binary(v); }
    bool start_object(std::size_t n) {
        Open();
        if (_duplicateKey) _keys.emplace_back();
        return Dom::start_object(n);
    }
    bool end_object() {
        --_depth;
        if (_duplicateKey) _keys.pop_back();
        return Dom::end_object();
    }
    bool start_array(std::size_t n) {
        Open();
        return Dom::start_array(n);
    }
    bool end_array() {
        --_depth;
        return Dom::end_array();
    }
    bool key(Json::string_t& k) {
        Value();
        if (_duplicateKey && !_keys.back().insert(k).second && _duplicateKey->empty()) *_duplicateKey = k;
        return Dom::key(k);
    }

  private:
    bool Value() const {
        if (_depth > kMaxJsonDepth) throw TooDeep{};
        return true;
    }
    void Open() {
        Value();
        ++_depth;
    }

    int _depth = 0;
    std::string* _duplicateKey;
    std::vector<std::set<std::string>> _keys;  // of each open object, when repeats are noted
};

std::string Quote(const std::string& s) {
    // Strings here may be cut in the middle of a UTF-8 character. The replace handler puts a
    // substitute character there, where the default one would throw.
    return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Appends v's text to out until out holds more than limit characters. Each nesting level adds at least one
// character, so the recursion is never deeper than limit.
void AppendPrefix(const Json& v, std::string& out, size_t limit) {
    if (out.size() > limit) return;
    if (v.is_object() || v.is_array()) {
        const bool object = v.is_object();
        out += object ? '{' : '[';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (out.size() > limit) return;
            if (!first) out += ',';
            first = false;
            if (object) {
                std::string key = it.key();
                if (key.size() > limit) key.resize(limit);
                out += Quote(key) + ':';
            }
            AppendPrefix(*it, out, limit);
        }
        out += object ? '}' : ']';
    } else if (v.is_string()) {
        std::string s = v.get_ref<const std::string&>();
        // Cutting before quoting avoids escaping a huge string. The two added quotes still carry
        // the text past limit, so Cut sees that something was dropped.
        if (s.size() > limit) s.resize(limit);
        out += Quote(s);
    } else {
        out += v.dump();
    }
}

// nlohmann's syntax errors quote the token last read, however long it is: keep its start only.
std::string ShortenLastRead(std::string what) {
    const std::string mark = "last read: '";
    size_t from = what.find(mark);
    if (from == std::string::npos) return what;
    from += mark.size();
    size_t to = what.find("'; ", from);
    if (to == std::string::npos) to = what.size();
    // A token of 100 characters becomes its first 37 plus three dots, 40 in all; one of 40 or
    // fewer stays whole.
    if (to - from > 40) what = what.substr(0, from) + what.substr(from, 37) + "..." + what.substr(to);
    return what;
}

std::string Cut(std::string s, size_t maxChars) {
    if (s.size() <= maxChars) return s;
    return s.substr(0, maxChars > 3 ? maxChars - 3 : 0) + "...";
}
}  // namespace

bool ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return error = "is a folder, not a file", false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = "cannot open the file", false;
    out.clear();
    char buffer[1 << 16];
    // The last read usually comes up short and fails, yet gcount still tells how much arrived. A
    // file of 70000 bytes comes in as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        out.append(buffer, static_cast<size_t>(in.gcount()));
        // Checked after each chunk, so a file over the limit is dropped without being read to its
        // end.
        if (out.size() > maxBytes) {
            out.clear();
            return error = "is larger than " + std::to_string(maxBytes) + " bytes; refused", false;
        }
    }
    if (in.bad()) return error = "cannot read the file", false;
    return true;
}

bool ParseJsonText(const std::string& text, Json& out, std::string& error, std::string* duplicateKey) {
    try {
        Json parsed;
        BoundedDom dom(parsed, duplicateKey);
        Json::sax_parse(text, &dom);
        out = std::move(parsed);
    } catch (const TooDeep&) {
        out = nullptr;
        return error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels", false;
    } catch (const Json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 9: ..." -> "line 1, column 9: ..."
        std::string what = e.what();
        size_t at = what.find("parse error at ");
        error =
            Cut(ShortenLastRead(at == std::string::npos ? what : "bad JSON at " + what.substr(at + 15)), 300);
        return false;
    } catch (const Json::exception& e) {
        // e.g. out_of_range: a number beyond double range ("1e400")
        std::string what = e.what();
        size_t at = what.find("] ");
        error = "bad JSON: " + Cut(at == std::string::npos ? what : what.substr(at + 2), 120);
        return false;
    }
    return true;
}

std::string JsonPrefix(const Json& v, size_t maxChars) {
    std::string s;
    AppendPrefix(v, s, maxChars);
    return Cut(std::move(s), maxChars);
}

std::string TextPrefix(const std::string& text, size_t maxChars) {
    // One character beyond maxChars is enough to show that the text was longer. With maxChars 5,
    // "abcdefgh" is cut to six letters, then five, quoted to seven characters, and ends up as an
    // opening quote, the letter a and three dots.
    return JsonPrefix(Json(text.substr(0, maxChars + 1)), maxChars);
}

}  // namespace snoot
