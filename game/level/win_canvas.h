// WinCanvas: the win panel of the end screen. Whenever it becomes active it pays the level's prize
// (CoinsManager::CoinsForCompleteLevel) as a coin shower: "+prize" on its label, coinsSpawned coins created
// one every spawnInterval seconds at spawnPoint, each carrying prize / coinsSpawned (the remainder is not
// paid), then all sent flying to moveToPoint together; the Next and Return buttons appear one second later
// (a panel may go without a Return button).
// Its timers are bound to the panel: hiding it stops the shower (coins already made wait for the next
// signal).
#pragma once

#include <cstdint>

#include <snoot/reflect.h>
#include <snoot/template.h>
#include <snoot/timers.h>
#include <snoot/ui.h>

namespace Level {

class WinCanvas final : public snoot::Component {
    SNOOT_COMPONENT("Level.WinCanvas")
  public:
    static constexpr float kButtonsDelaySeconds = 1.0f;

    snoot::Ref<snoot::UiText> coinsCountText;
    snoot::Ref<snoot::GameObject> spawnPoint;
    snoot::Ref<snoot::GameObject> moveToPoint;
    const snoot::Template* coinPrefab = nullptr;
    snoot::Ref<snoot::GameObject> nextButton;
    snoot::Ref<snoot::GameObject> returnButton;
    int32_t coinsSpawned = 10;
    float spawnInterval = 0.1f;

    int32_t SpawnedThisTime() const { return _spawnCounter; }

    static void Describe(snoot::Fields<WinCanvas>& f);

  protected:
    void OnEnable() override;

  private:
    void SpawnTick();

    int32_t _prizeCount = 0;
    int32_t _spawnCounter = 0;
    snoot::TimerHandle dispose;
};

}  // namespace Level
