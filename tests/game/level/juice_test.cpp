// The game's juice: the screen shake of explosions and heavy hits, and the congratulations shower.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include <snoot/game_object.h>
#include <snoot/render.h>
#include <snoot/scene.h>
#include <snoot/ui.h>

#include "game/level/celebration.h"
#include "game/level/global_sound_manager.h"
#include "game/level/screen_shake.h"
#include "game/mechanisms/bomb_trigger_controller.h"
#include "game/mechanisms/level_world.h"
#include "game/mechanisms/rope_trigger.h"

using NoseTest::LevelWorld;
using snoot::GameObject;

namespace {

// A level world and the shipped main scene's main camera, which carries the shake.
struct ShakeWorld {
    // Declared first: the two pointers below reach into the scene that w runs, so they hold only
    // as long as w does.
    LevelWorld w;
    snoot::Camera* camera = nullptr;
    Level::ScreenShake* shake = nullptr;

    // The level is started before the camera is looked up, because the scene has to be loaded by
    // then. A missing shake throws, since a gtest ASSERT cannot be used in a constructor and the
    // tests use the pointer unchecked.
    explicit ShakeWorld(const char* level) {
        w.Play(level);
        camera = snoot::Camera::Main();
        shake = camera ? camera->GetGameObject().GetComponent<Level::ScreenShake>() : nullptr;
        if (!shake) throw std::runtime_error("the main scene's main camera carries no screen shake");
        w.Frame();
    }
    float Shift() const { return std::hypot(camera->drawShift.x, camera->drawShift.y); }
    // The largest shift seen over the next `seconds`.
    float Largest(double seconds) {
        // Starting from zero, a result of exactly 0 means the picture stood still after every
        // frame sampled, which the hanging anvil relies on.
        float most = 0;
        for (double t = 0; t < seconds; t += LevelWorld::kFrame) {
            w.Frame();
            most = std::max(most, Shift());
        }
        return most;
    }
};

TEST(ScreenShake, AShakeStaysWithinItsStrengthFadesOutAndMovesOnlyThePicture) {
    ShakeWorld s("dog_only.json");
    // Both are taken before the shake and compared for exact equality while it is still running,
    // so even a tiny drift fails.
    const snoot::Vec3 eye = s.camera->GetTransform().Position();
    const snoot::Vec3 aimed = s.camera->WorldToScreenPoint({1, 2, 0});
    s.shake->Shake(20, 0.4f);
    const float most = s.Largest(0.2);
    EXPECT_GT(most, 5.0f) << "the picture visibly shakes";
    EXPECT_LE(most, 20.0f);
    EXPECT_EQ(s.camera->GetTransform().Position(), eye) << "the camera itself never moves";
    EXPECT_EQ(s.camera->WorldToScreenPoint({1, 2, 0}), aimed) << "nor does what the player aims at";
    // 0.2 s have been sampled already, so this reaches 0.45 s, just past the 0.4 s shake.
    s.w.Run(0.25);
    EXPECT_FALSE(s.shake->IsShaking());
    EXPECT_EQ(s.Shift(), 0.0f) << "and the picture settles exactly back";
}

TEST(ScreenShake, AStrongerShakeTakesOverAndAWeakerOneIsAbsorbed) {
    ShakeWorld s("dog_only.json");
    s.shake->Shake(30, 1.0f);
    s.w.Run(0.1);
    s.shake->Shake(5, 2.0f);  // weaker than what is left: absorbed, the shake still ends on time
    // This ends about 1.05 s after the first shake began. Had the weaker one taken over at 0.1 s,
    // it would run on to 2.1 s and still be shaking here.
    s.w.Run(0.95);
    EXPECT_FALSE(s.shake->IsShaking());
    s.shake->Shake(5, 1.0f);
    s.w.Run(0.1);
    s.shake->Shake(30, 0.5f);  // stronger: takes over
    // A shake of 5 cannot shift the picture by more than 5, so a shift above 15 can only come from
    // the new one.
    EXPECT_GT(s.Largest(0.1), 15.0f);
}

TEST(ScreenShake, ABombBlastAndAFallingAnvilShakeTheScreen) {
    {
        ShakeWorld s("dog_only.json");
        GameObject* bomb = s.w.flow.engine.GetScene().Instantiate(s.w.Prefab("bomb.json"), {20, 20, 0}, {});
        s.w.Frame();
        // The trigger is called by hand, so the player need not get to the bomb at 20, 20.
        bomb->GetComponent<Level::BombTriggerController>()->OnTriggerEnter(s.w.Thing("Player"));
        EXPECT_GT(s.Largest(0.2), 5.0f) << "the blast";
    }
    {
        // A world of its own, so nothing left of the bomb's shake can be counted for the anvil.
        ShakeWorld s("rope_anvil.json");
        EXPECT_EQ(s.Largest(0.5), 0.0f) << "nothing shakes while the anvil hangs";
        s.w.Get<Level::RopeTrigger>("Rope").OnTriggerEnter(s.w.Thing("Player"));
        EXPECT_GT(s.Largest(2.0), 5.0f) << "the anvil lands";
    }
}

TEST(Celebration, AShowerOfPiecesFallsPastThePanelWithoutTakingAPressAndACheerPlaysOnce) {
    LevelWorld w;
    w.Play("dog_only.json");
    GameObject* screen = w.flow.engine.GetScene().CreateObject("Congrats");
    // Switched off before the shower is added, so that count and cheer are set by the time it
    // first becomes active.
    screen->SetActive(false);
    GameObject* confetti = w.flow.engine.GetScene().CreateObject("Confetti", screen);
    auto* party = confetti->AddComponent<Level::Celebration>();
    party->count = 10;
    party->cheer = w.flow.Sound().winSound;
    const int cheersBefore = w.CountSound("win");
    screen->SetActive(true);
    w.Frame();
    ASSERT_EQ(party->PieceCount(), 10);
    EXPECT_EQ(w.CountSound("win"), cheersBefore + 1);
    std::vector<float> heights;
    for (snoot::Transform* piece : confetti->GetTransform().Children()) {
        EXPECT_FALSE(piece->GetGameObject().GetComponent<snoot::UiImage>()->raycastTarget)
            << "a falling piece never covers a button";
        heights.push_back(piece->Position().y);
    }
    w.Run(0.5);
    size_t i = 0;
    // The heights are matched by position in the list, so this needs Children() to keep its order
    // between the two loops.
    for (snoot::Transform* piece : confetti->GetTransform().Children())
        EXPECT_LT(piece->Position().y, heights[i++]) << "every piece falls";
    // Shown again: the same pieces, a fresh cheer.
    screen->SetActive(false);
    w.Frame();
    screen->SetActive(true);
    w.Frame();
    // Still 10 and not 20: a second showing adds no pieces.
    EXPECT_EQ(party->PieceCount(), 10);
    EXPECT_EQ(w.CountSound("win"), cheersBefore + 2);
}

}  // namespace
