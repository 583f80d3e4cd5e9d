// PrefsStore: the device's key-value preferences store of ints, floats and strings.
#pragma once

#include <memory>
#include <string>

namespace snoot {

class PrefsStore {
  public:
    virtual ~PrefsStore() = default;
    // Each read gives defaultValue when the key is absent or stored under another kind.
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    // Each set is one committed transaction; false (and LastError()) when the write failed.
    virtual bool SetInt(const std::string& key, int value) = 0;
    virtual bool SetFloat(const std::string& key, float value) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual const std::string& LastError() const = 0;
};

std::unique_ptr<PrefsStore> MakeMemoryPrefsStore();

}  // namespace snoot
