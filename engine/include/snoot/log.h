// Log: the one sink for error and info lines, each with an optional context object.
//
// Listeners (the console printer, the headless event writer, test captures) get every line synchronously.
// LogCapture is a scoped listener for tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <snoot/object.h>

namespace snoot {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    Ref<Object> context;
    std::string contextName;  // the context object's name (or its type name), empty without one
};

class Log {
  public:
    using Listener = std::function<void(const LogLine&)>;

    void Info(const std::string& text, const Object* context = nullptr) {
        Write(LogLevel::Info, text, context);
    }
    void Error(const std::string& text, const Object* context = nullptr) {
        Write(LogLevel::Error, text, context);
    }
    void Write(LogLevel level, const std::string& text, const Object* context);

    int AddListener(Listener listener);
    void RemoveListener(int id);
    // Prints lines to stderr (on by default); the headless runner turns it off and writes events instead.
    void SetConsole(bool on) { _console = on; }
    bool Console() const { return _console; }

  private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    int _nextId = 1;
    bool _console = true;
};

// Collects the lines written while it lives (and keeps them off the console).
class LogCapture {
  public:
    explicit LogCapture(Log& log);
    ~LogCapture();
    const std::vector<LogLine>& Lines() const { return _lines; }
    std::vector<std::string> Errors() const;
    std::vector<std::string> Infos() const;
    void Clear() { _lines.clear(); }

  private:
    Log& _log;
    int _id;
    bool _wasConsole;
    std::vector<LogLine> _lines;
};

// Writes to the current engine's log.
void LogError(const std::string& text, const Object* context = nullptr);
void LogInfo(const std::string& text, const Object* context = nullptr);

}  // namespace snoot
