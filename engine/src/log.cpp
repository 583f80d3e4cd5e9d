/*
 * Turns each log call into a LogLine that goes to stderr while the console is on, and then to the
 * registered listeners. LogCapture is one such listener: for its lifetime it silences the console
 * and stores the lines, then removes itself and puts the earlier console setting back. LogError
 * and LogInfo reach the same path through the current engine's log.
 */
#include <snoot/log.h>

#include <algorithm>
#include <cstdio>

#include <snoot/component.h>
#include <snoot/engine.h>
#include <snoot/game_object.h>

namespace snoot {

namespace {
// Gives an empty name for null and for objects of other types, which Write takes as a cue to leave
// out the context suffix. A component reads as its object's name plus its type, such as "Door
// (BoxCollider)".
std::string NameOf(const Object* o) {
    if (!o) return {};
    if (auto* g = dynamic_cast<const GameObject*>(o)) return g->Name();
    if (auto* c = dynamic_cast<const Component*>(o))
        return c->GetGameObject().Name() + " (" + std::string(c->TypeName()) + ")";
    return {};
}
}  // namespace

void Log::Write(LogLevel level, const std::string& text, const Object* context) {
    LogLine line;
    line.level = level;
    line.text = text;
    line.context = Ref<Object>(const_cast<Object*>(context));
    line.contextName = NameOf(context);
    if (_console) {
        if (line.contextName.empty())
            std::fprintf(stderr, "[%s] %s\n", level == LogLevel::Error ? "error" : "info", text.c_str());
        else
            std::fprintf(stderr, "[%s] %s  (context: %s)\n", level == LogLevel::Error ? "error" : "info",
                         text.c_str(), line.contextName.c_str());
    }
    auto listeners = _listeners;  // a listener may remove itself
    for (auto& e : listeners) e.listener(line);
}

int Log::AddListener(Listener listener) {
    _listeners.push_back({_nextId, std::move(listener)});
    // Returns the id just stored in the entry, then advances, so an id is not handed out again
    // after removal.
    return _nextId++;
}

void Log::RemoveListener(int id) {
    _listeners.erase(
        std::remove_if(_listeners.begin(), _listeners.end(), [&](auto& e) { return e.id == id; }),
        _listeners.end());
}

LogCapture::LogCapture(Log& log) : _log(log), _wasConsole(log.Console()) {
    _log.SetConsole(false);
    // The lambda holds this, so the destructor has to remove it before _lines goes away.
    _id = _log.AddListener([this](const LogLine& l) { _lines.push_back(l); });
}

LogCapture::~LogCapture() {
    _log.RemoveListener(_id);
    _log.SetConsole(_wasConsole);
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (auto& l : _lines)
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Infos() const {
    std::vector<std::string> out;
    for (auto& l : _lines)
        if (l.level == LogLevel::Info) out.push_back(l.text);
    return out;
}

void LogError(const std::string& text, const Object* context) {
    Engine::Current().GetLog().Error(text, context);
}
void LogInfo(const std::string& text, const Object* context) {
    Engine::Current().GetLog().Info(text, context);
}

}  // namespace snoot
