// The program's global events.
#include <gtest/gtest.h>

#include "game/core/event_manager.h"

namespace {

TEST(EventManagerTest, ResetDropsTheSubscribersAndKeepsTheSameEvent) {
    // The address is kept to show that Reset empties the event in place, so references taken
    // earlier still reach it.
    Core::GlobalEvent<>* before = &Core::EventManager::OnStartGame();
    int calls = 0;
    Core::EventManager::OnStartGame().Subscribe([&] { ++calls; }, 0);
    Core::EventManager::OnStartGame().Invoke();
    EXPECT_EQ(calls, 1);

    Core::EventManager::Reset();
    EXPECT_EQ(&Core::EventManager::OnStartGame(), before);
    EXPECT_EQ(Core::EventManager::OnStartGame().SubscriberCount(), 0u);
    // Raising with no subscribers is allowed, and the count stays at 1.
    Core::EventManager::OnStartGame().Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
