// PrefsValue<T>: one value kept in the engine's preferences store (Engine::Current().Prefs()) under a fixed
// key.
//
// The store is read lazily, once, on the first read of Value(); every SetValue writes through at once. The
// live value is a ValueObservable<T> (GetObservable) whose observers hear the first load — even when it
// yields the default — and every assignment. Assigning does not count as loading: a first read after an
// assignment still loads (and notifies once more). Each PrefsValue keeps its own cached copy; two with one
// key do not see each other's assignments once both are loaded. Like its observable, a PrefsValue is neither
// copied nor moved.
//
// Stored kinds, by T:
//   int32_t      the store's int, with the default as the store's default
//   float        the store's float
//   std::string  the store's string
//   std::optional<std::string>
//                a string that may have no value: an absent key (or one under another kind) reads as no value
//                when the default has none; assigning no value notifies and writes nothing
//   bool         the store's int: read true only when it is exactly 1 (default 1 or 0); written as 1 or 0
//   other types  neither read nor written: a plain observable value starting at its default
// A read of a std::optional<std::string> that fails (an I/O error, a busy store) is not taken for an absent
// key: ReadFailed() says so, and Reload() lets the caller try again; the value meanwhile is the default.
// PrefsValue never asks whether a key exists, never deletes one and never forces a commit. A write the store
// refuses (a disk error, a NaN float) is not passed over in silence: it writes an error line naming the key
// and the store's reason, and the value stays assigned in memory. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <snoot/engine.h>
#include <snoot/prefs_store.h>

#include "game/core/value_observable.h"

namespace Core {

namespace internal {
template <class T>
inline constexpr bool kIsOptionalString = std::is_same_v<T, std::optional<std::string>>;
template <class T>
inline constexpr bool kIsStored =
    std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, std::string> || kIsOptionalString<T>;
// Writes the error line for a set the store refused.
void ReportRefusedWrite(const std::string& key, const snoot::PrefsStore& store);
}  // namespace internal

template <class T>
class PrefsValue {
  public:
    // Touches neither the store nor any observer.
    PrefsValue(std::string key, T defaultValue)
        : _key(std::move(key)), _defaultValue(defaultValue), _value(std::move(defaultValue)) {}

    // Loads on the first call (notifying the observers), then reads memory only.
    const T& Value() {
        if (!_isLoaded) {
            _isLoaded = true;
            _value.SetValue(ValueGet());
        }
        return _value.Value();
    }
    // Notifies the observers, then writes through to the store.
    void SetValue(T value) {
        _value.SetValue(std::move(value));
        ValueSet(_value.Value());
    }

    // The live value itself; the argument (of any type) is ignored.
    template <class Ignored>
    ValueObservable<T>& GetObservable(const Ignored& /*ignored*/) {
        return _value;
    }
    ValueObservable<T>& GetObservable() { return _value; }

    // Whether the last load from the store failed (std::optional<std::string> only).
    bool ReadFailed() const { return _readFailed; }
    // The next Value() reads the store again.
    void Reload() { _isLoaded = false; }

    const std::string& Key() const { return _key; }
    bool IsLoaded() const { return _isLoaded; }
    const T& DefaultValue() const { return _defaultValue; }

    // count values keyed name_0, name_1, …, each with the shared default, in a container that keeps their
    // addresses; a negative count throws std::invalid_argument.
    static std::deque<PrefsValue> CreateArray(const std::string& name, const T& defaultValue, int count) {
        if (count < 0)
            throw std::invalid_argument("PrefsValue::CreateArray: negative count " + std::to_string(count));
        std::deque<PrefsValue> values;
        for (int i = 0; i < count; ++i) values.emplace_back(name + "_" + std::to_string(i), defaultValue);
        return values;
    }

  private:
    T ValueGet() {
        if constexpr (!internal::kIsStored<T>) {
            return _value.Value();
        } else {
            snoot::PrefsStore& store = snoot::Engine::Current().Prefs();
            if constexpr (std::is_same_v<T, bool>) {
                return store.GetInt(_key, _defaultValue ? 1 : 0) == 1;
            } else if constexpr (std::is_same_v<T, int32_t>) {
                return store.GetInt(_key, _defaultValue);
            } else if constexpr (std::is_same_v<T, float>) {
                return store.GetFloat(_key, _defaultValue);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return store.GetString(_key, _defaultValue);
            } else {
                snoot::PrefsRead read = store.ReadString(_key);
                _readFailed = read.status == snoot::PrefsRead::Status::Failed;
                if (read.status == snoot::PrefsRead::Status::Found) return std::move(read.text);
                return _defaultValue;
            }
        }
    }

    void ValueSet([[maybe_unused]] const T& value) {
        if constexpr (internal::kIsStored<T>) {
            snoot::PrefsStore& store = snoot::Engine::Current().Prefs();
            bool stored = true;
            if constexpr (std::is_same_v<T, bool>) {
                stored = store.SetInt(_key, value ? 1 : 0);
            } else if constexpr (std::is_same_v<T, int32_t>) {
                stored = store.SetInt(_key, value);
            } else if constexpr (std::is_same_v<T, float>) {
                stored = store.SetFloat(_key, value);
            } else if constexpr (std::is_same_v<T, std::string>) {
                stored = store.SetString(_key, value);
            } else if (value) {
                stored = store.SetString(_key, *value);
            }
            if (!stored) internal::ReportRefusedWrite(_key, store);
        }
    }

    std::string _key;
    bool _isLoaded = false;
    bool _readFailed = false;
    T _defaultValue;
    ValueObservable<T> _value;
};

}  // namespace Core
