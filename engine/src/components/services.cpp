/*
 * Stamps game events with the engine's time and hands them as JSON lines to the current engine's
 * EventStream; EmitEvent drops the event when there is no engine or no stream.
 */
#include <snoot/services.h>

#include <cmath>
#include <cstdio>

#include <snoot/engine.h>

#include "host/platform_url.h"

namespace snoot {

void EventStream::Emit(const std::string& name, nlohmann::json fields, double time) {
    nlohmann::ordered_json line;
    line["t"] = std::round(time * 1000.0) / 1000.0;
    line["event"] = name;
    for (auto& [k, v] : fields.items()) line[k] = v;
    // The loop runs over a copy, so a listener that changes _listeners while being called cannot
    // invalidate it.
    auto listeners = _listeners;
    for (auto& l : listeners) l(line);
}

void EmitEvent(const std::string& name, nlohmann::json fields) {
    if (!Engine::HasCurrent()) return;
    Engine& e = Engine::Current();
    if (auto* s = e.GetSystem<EventStream>()) s->Emit(name, std::move(fields), e.GetTime().time);
}

namespace PublisherKit {
void GameStarted(int level) {
    EmitEvent("game_started", {{"level", level}});
}
void GameFinished(bool win, int score) {
    EmitEvent("game_finished", {{"win", win}, {"score", score}});
}
}  // namespace PublisherKit

void OpenUrl(const std::string& url) {
    EmitEvent("open_url", {{"url", url}});
    if (!Engine::HasCurrent()) return;
    auto* s = Engine::Current().GetSystem<EventStream>();
    // The event has already gone out here; openUrls only decides whether a browser opens too.
    if (!s || !s->openUrls) return;
    internal::OpenInBrowser(url);
}

}  // namespace snoot
