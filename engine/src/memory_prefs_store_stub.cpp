// Temporary in-memory store until the SQLite store lands.
#include <map>
#include <variant>

#include <snoot/prefs_store.h>

namespace snoot {
namespace {
// Keeps one value per key in a variant whose current alternative is the key's kind.
class StubStore final : public PrefsStore {
public:
    int GetInt(const std::string& k, int d) override { return Get<int>(k, d); }
    float GetFloat(const std::string& k, float d) override { return Get<float>(k, d); }
    std::string GetString(const std::string& k, const std::string& d) override { return Get<std::string>(k, d); }
    // The comma runs the assignment first and then yields true. For a new key, operator[] makes an
    // entry holding int 0, which the assignment overwrites at once, switching the kind if needed.
    bool SetInt(const std::string& k, int v) override { return _m[k] = v, true; }
    bool SetFloat(const std::string& k, float v) override { return _m[k] = v, true; }
    bool SetString(const std::string& k, const std::string& v) override { return _m[k] = v, true; }
    const std::string& LastError() const override { return _err; }

private:
    template <class T>
    T Get(const std::string& k, T d) {
        auto it = _m.find(k);
        if (it == _m.end()) return d;
        // get_if gives null when the key was stored under another kind, so the caller's default is
        // returned.
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return d;
    }
    std::map<std::string, std::variant<int, float, std::string>> _m;
    std::string _err;
};
}  // namespace
std::unique_ptr<PrefsStore> MakeMemoryPrefsStore() { return std::make_unique<StubStore>(); }
}  // namespace snoot
