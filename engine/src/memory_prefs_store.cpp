// The in-memory preferences store: a map from key to one typed value, with the file store's rules.
#include <snoot/prefs_store.h>

#include <iomanip>
#include <limits>
#include <locale>
#include <map>
#include <sstream>
#include <type_traits>
#include <variant>

#include "prefs_store_rules.h"

namespace snoot {
namespace {

// The fewest significant digits that read back as the same number ("0.1", not "0.100000001"), in the C
// locale's form whatever the program's locale is.
template <class T>
std::string ShortestText(T value) {
    std::string text;
    // Tries one digit more each round and stops at the first text that parses back to an equal
    // value: 0.1f stops at one digit, 0.25f at two. If none does, the text of the last round is
    // returned.
    for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << std::setprecision(digits) << value;
        text = out.str();
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        T back{};
        if (in >> back && back == value) break;
    }
    return text;
}

// The typed getters and setters all go through the Get and Set templates, where the C++ type of
// the argument picks the kind. Values live only as long as the object.
class MemoryPrefsStore final : public PrefsStore {
  public:
    int GetInt(const std::string& key, int defaultValue) override { return Get(key, defaultValue); }
    float GetFloat(const std::string& key, float defaultValue) override { return Get(key, defaultValue); }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        return Get(key, defaultValue);
    }

    bool SetInt(const std::string& key, int value) override { return Set(key, value); }
    bool SetFloat(const std::string& key, float value) override {
        // A refused value leaves whatever the key held before untouched.
        if (!internal::IsStorableFloat(value)) {
            _lastError = internal::NanRefusal(key);
            return false;
        }
        return Set(key, value);
    }
    bool SetString(const std::string& key, const std::string& value) override { return Set(key, value); }

    // Empty only for a key that is not there; a stored empty string comes back as an empty string.
    std::optional<std::string> GetAnyKind(const std::string& key) override {
        auto it = _values.find(key);
        if (it == _values.end()) return std::nullopt;
        return std::visit(
            [](const auto& v) -> std::string {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                    return v;
                } else {
                    // Integers must leave here: max_digits10 is 0 for them, so ShortestText would
                    // run no round and return an empty text.
                    if constexpr (std::is_integral_v<std::decay_t<decltype(v)>>) return std::to_string(v);
                    return ShortestText(v);
                }
            },
            it->second);
    }

    PrefsRead ReadString(const std::string& key) override {
        auto it = _values.find(key);
        const std::string* text = it == _values.end() ? nullptr : std::get_if<std::string>(&it->second);
        // A key holding an int or a float gives the same result as a missing key.
        if (!text) return {};
        return {PrefsRead::Status::Found, *text};
    }

    const std::string& LastError() const override { return _lastError; }

  private:
    // The variant's alternative is the key's kind: reading under another kind gives the default.
    using Value = std::variant<int, float, std::string>;

    // T must be exactly one of the variant's alternatives. Nothing is converted: after SetInt("a",
    // 3), GetFloat("a", 1.5f) gives 1.5.
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const {
        auto it = _values.find(key);
        if (it == _values.end()) return defaultValue;
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : defaultValue;
    }

    template <class T>
    bool Set(const std::string& key, const T& value) {
        // Replaces the kind along with the value, so a SetString over an int makes GetInt return
        // its default from then on.
        _values.insert_or_assign(key, Value(value));
        return true;
    }

    std::map<std::string, Value> _values;
    // Written only when SetFloat refuses a value; a later successful write does not clear it.
    std::string _lastError;
};

}  // namespace

// Each call gives a new, empty store that shares nothing with earlier ones.
std::unique_ptr<PrefsStore> MakeMemoryPrefsStore() {
    return std::make_unique<MemoryPrefsStore>();
}

}  // namespace snoot
