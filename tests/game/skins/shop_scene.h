// A small scene for the shop tests: one object carrying the saves controller, the wallet and both shop
// controllers, on an engine with the in-memory preferences store; frames of 1/60 s.
#pragma once

#include <cmath>

#include <snoot/engine.h>
#include <snoot/game_object.h>

#include "game/decor/decor_shop_controller.h"
#include "game/save/coins_manager.h"
#include "game/save/saves_controller.h"
#include "game/skins/skins_shop_controller.h"

namespace ShopTests {

inline constexpr double kFrame = 1.0 / 60.0;

struct ShopScene {
    snoot::Engine engine;
    snoot::GameObject* controllers = nullptr;
    Level::SavesController* saves = nullptr;
    Level::CoinsManager* coins = nullptr;
    Skins::SkinsShopController* skins = nullptr;
    Decor::DecorShopController* decor = nullptr;

    ShopScene() {
        controllers = engine.GetScene().CreateObject("Controllers");
        saves = controllers->AddComponent<Level::SavesController>();
        coins = controllers->AddComponent<Level::CoinsManager>();
        skins = controllers->AddComponent<Skins::SkinsShopController>();
        decor = controllers->AddComponent<Decor::DecorShopController>();
    }

    void Frame() { engine.Frame(kFrame); }
    // Runs whole frames until the game clock has passed `seconds` more.
    void Run(double seconds) {
        double end = engine.GetTime().time + seconds;
        while (engine.GetTime().time < end - 1e-9) Frame();
    }
    // Runs frames until the game clock reaches `t` (seconds since the engine started).
    void RunUntil(double t) {
        while (engine.GetTime().time < t - 1e-9) Frame();
    }
};

}  // namespace ShopTests
