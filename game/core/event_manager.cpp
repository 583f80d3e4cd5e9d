/*
 * Reset goes through the accessor, so calling it first also creates the event.
 */
#include "game/core/event_manager.h"

namespace Core {

GlobalEvent<>& EventManager::OnStartGame() {
    static GlobalEvent<> onStartGame;
    return onStartGame;
}

void EventManager::Reset() {
    OnStartGame().Dispose();
}

}  // namespace Core
