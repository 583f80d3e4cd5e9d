// CoinMove: one flying coin (on the coin template). Initialize places it, hops it to a random offset over
// 0.2 s, plays its sound if the sound switch is on, and makes it wait for CoinMoveManager::OnCoinsSpawned;
// then it flies to its target over moveTime (linear), pays its price into the wallet as it lands and is
// destroyed. A coin destroyed before it lands stops waiting and pays nothing.
#pragma once

#include <cstdint>
#include <vector>

#include <snoot/audio.h>
#include <snoot/connection.h>
#include <snoot/math.h>
#include <snoot/reflect.h>
#include <snoot/tweens.h>

namespace Level {

class CoinMove final : public snoot::Component {
    SNOOT_COMPONENT("Level.CoinMove")
  public:
    static constexpr float kHopSeconds = 0.2f;

    float moveTime = 0.5f;
    std::vector<snoot::Vec3> points;
    snoot::Ref<snoot::AudioSource> sound;

    void Initialize(snoot::Vec3 spawnPosition, snoot::Vec3 moveToPosition, int32_t oneCoinPrice);
    void Move();

    int32_t Price() const { return _price; }
    bool IsWaiting() const { return _waiting; }

    static void Describe(snoot::Fields<CoinMove>& f);

  protected:
    void OnDestroy() override;

  private:
    std::vector<snoot::ScopedConnection> _spawnLinks;  // the wait for the flight; ends with the coin
    snoot::Vec3 _toMove{};
    int32_t _price = 0;
    snoot::TweenHandle _tween;
    bool _waiting = false;
};

}  // namespace Level
