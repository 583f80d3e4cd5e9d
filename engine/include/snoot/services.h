// Application services the game calls: the publisher kit's two notifications, opening a web address, and the
// game-event stream that the headless runner writes as JSON lines (every sound, screen, coin announcement,
// …).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <snoot/system.h>

namespace snoot {

// The game-event stream of one engine; listeners get every event with its "t" already set.
class EventStream final : public System {
  public:
    using Listener = std::function<void(const nlohmann::ordered_json&)>;  // {"t", "event", …}
    void AddListener(Listener l) { _listeners.push_back(std::move(l)); }
    void Emit(const std::string& name, nlohmann::json fields, double time);
    // Headless runs record opened addresses instead of opening them.
    bool openUrls = false;

  private:
    std::vector<Listener> _listeners;
};

// {"event": name, …fields}; "t" (game seconds) is added by the stream.
void EmitEvent(const std::string& name, nlohmann::json fields = nlohmann::json::object());

namespace PublisherKit {
void GameStarted(int level);
void GameFinished(bool win, int score);
}  // namespace PublisherKit

// Opens the address in the user's browser (xdg-open through fork/exec, never a shell); headless: the event
// only.
void OpenUrl(const std::string& url);

}  // namespace snoot
