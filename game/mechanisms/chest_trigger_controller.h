// ChestTriggerController: a chest the nose tip opens once. Opening hides its picture, takes the chest's
// screen position once and then, every spawnInterval seconds, creates one coin of the coin template on the
// gameplay canvas at that screen position, worth rewardCount / coinCount (the remainder is dropped); the tick
// after the last coin sends every waiting coin to the coin counter (CoinMoveManager.OnCoinsSpawned). The
// spawn timer is bound to the chest's object: if the chest goes inactive while spilling, the remaining coins
// never come.
#pragma once

#include <snoot/audio.h>
#include <snoot/component.h>
#include <snoot/game_object.h>
#include <snoot/physics.h>
#include <snoot/reflect.h>
#include <snoot/render.h>
#include <snoot/template.h>
#include <snoot/timers.h>

namespace Level {

class ChestTriggerController final : public snoot::Component {
    SNOOT_COMPONENT("Level.ChestTriggerController")
  public:
    snoot::Ref<snoot::GameObject> texture;
    const snoot::Template* coin = nullptr;  // carries a CoinMove
    int rewardCount = 0;
    int coinCount = 0;
    float spawnInterval = 0.1f;
    snoot::AssetRef<snoot::AudioClip> openSound;  // may be empty
    snoot::TimerHandle dispose;

    bool IsOpened() const { return _opened; }
    int SpawnedCoins() const { return _spawned; }
    snoot::Vec3 ScreenPosition() const { return _screenPosition; }

    void OnTriggerEnter(snoot::BoxCollider& other) override;

    static void Describe(snoot::Fields<ChestTriggerController>& f);

  protected:
    void Start() override;

  private:
    void SpawnTick();

    snoot::Ref<snoot::BoxCollider> _boxCollider;
    snoot::Ref<snoot::Camera> _camera;
    bool _opened = false;
    int _spawned = 0;
    snoot::Vec3 _screenPosition{};
};

}  // namespace Level
