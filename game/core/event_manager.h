// EventManager: the holder of the program's global events. OnStartGame is made on first use and lives for the
// whole run (a function-local static, not an engine global); Reset drops its subscribers and keeps the
// object.
#pragma once

#include "game/core/priority_event.h"

namespace Core {

class EventManager {
  public:
    EventManager() = delete;
    static GlobalEvent<>& OnStartGame();
    static void Reset();
};

}  // namespace Core
