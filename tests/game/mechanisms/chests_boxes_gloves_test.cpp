// Chests that spill coins, breakable boxes, and the gloves that protect the nose.
#include <gtest/gtest.h>

#include <algorithm>

#include <snoot/physics.h>
#include <snoot/render.h>

#include "game/level/coin_move.h"
#include "game/level/coin_move_manager.h"
#include "game/level/global_sound_manager.h"
#include "game/level/links_container.h"
#include "game/mechanisms/box_gloves_trigger.h"
#include "game/mechanisms/chest_trigger_controller.h"
#include "game/mechanisms/destroy_trigger.h"
#include "game/mechanisms/level_world.h"
#include "game/mechanisms/nose_items_setter.h"
#include "game/nose/nose_interaction_with_objects.h"
#include "game/nose/nose_move.h"
#include "game/save/coins_manager.h"

using Level::ChestTriggerController;
using Level::CoinMove;
using NoseTest::LevelWorld;
using snoot::GameObject;
using snoot::Vec3;

namespace {

// Only direct children of the gameplay canvas count. A coin whose destruction has been requested
// can still hang there, so it is skipped. The canvas comes from the global links, which is why the
// world parameter has no name.
std::vector<CoinMove*> Coins(LevelWorld&) {
    GameObject* canvas = Level::LinksContainer::Instance()->GamePlayCanvas.Get();
    std::vector<CoinMove*> out;
    for (snoot::Transform* child : canvas->GetTransform().Children())
        if (auto* c = child->GetGameObject().GetComponent<CoinMove>();
            c && !child->GetGameObject().IsDestroyRequested())
            out.push_back(c);
    return out;
}

// Tests compare this with a value read beforehand, so they don't depend on what the wallet held at
// the start.
int Wallet() {
    return Level::CoinsManager::Instance()->GetCoinsCount();
}

TEST(ChestLevel, TheNoseOpensTheChestAndItsCoinsFlyIntoTheWallet) {
    LevelWorld w;
    w.Play("chest.json");
    int before = Wallet();
    w.Stick({0, 1});
    auto& chest = w.Get<ChestTriggerController>("Chest");
    ASSERT_TRUE(w.RunUntil([&] { return chest.IsOpened(); }, 2));
    w.Release();
    EXPECT_FALSE(w.At("Chest/Picture").ActiveSelf());
    // The last coin comes at 0.72 s and the signal at 0.84 s, so at 0.8 s all six are made and
    // none has left.
    w.Run(0.8);  // six coins, one every 0.12 s
    EXPECT_EQ(Coins(w).size(), 6u);
    w.Run(1.2);
    EXPECT_EQ(Wallet(), before + 30);
    EXPECT_TRUE(Coins(w).empty());
    EXPECT_EQ(w.CountSound("coin"), 6);
    EXPECT_EQ(w.CountSound("chest_open"), 1);
}

// Hands contacts straight to the chest instead of steering the nose to it, so the times in these
// tests count from the call to Open().
struct ChestTest : ::testing::Test {
    LevelWorld w;
    ChestTriggerController* chest = nullptr;
    void SetUp() override {
        w.Play("chest.json");
        chest = &w.Get<ChestTriggerController>("Chest");
        // Must be set before Open(). The waits below are worked out from this interval.
        chest->spawnInterval = 0.1f;
    }
    void Open() { chest->OnTriggerEnter(w.Thing("Player")); }
};

// 10 shared by 3 gives 3 per coin, so 9 reach the wallet and 1 is dropped.
TEST_F(ChestTest, TheRewardIsSharedWithoutTheRemainderAndTheCoinsComeOneByOne) {
    chest->rewardCount = 10;
    chest->coinCount = 3;
    int before = Wallet();
    Open();
    Open();  // a second touch: the chest opens once
    std::vector<size_t> counts;
    // One coin per tick for three ticks. The fourth tick makes none and sends the signal, and the
    // count stays at 3 because the coins are still in flight. A second shower from the repeated
    // touch would raise these numbers.
    for (int i = 0; i < 4; ++i) {
        w.Run(0.1);
        counts.push_back(Coins(w).size());
    }
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 3}));
    for (CoinMove* c : Coins(w)) EXPECT_EQ(c->Price(), 3);
    for (CoinMove* c : Coins(w))
        EXPECT_FALSE(c->IsWaiting()) << "the tick after the last coin sends them all";
    w.Run(1);
    EXPECT_EQ(Wallet(), before + 9);
}

TEST_F(ChestTest, ASmallRewardPaysNothingButTheCoinsStillFly) {
    chest->rewardCount = 2;
    chest->coinCount = 4;
    int before = Wallet();
    Open();
    // After the fourth coin at 0.4 s and before the signal at 0.5 s.
    w.Run(0.45);
    ASSERT_EQ(Coins(w).size(), 4u);
    for (CoinMove* c : Coins(w)) EXPECT_EQ(c->Price(), 0);
    // Coins worth 0 must still be sent and removed on landing. Only the wallet stays as it was.
    w.Run(1.2);
    EXPECT_TRUE(Coins(w).empty());
    EXPECT_EQ(Wallet(), before);
}

TEST_F(ChestTest, AChestWithoutCoinsSendsTheCoinsOthersLeftWaiting) {
    GameObject* canvas = Level::LinksContainer::Instance()->GamePlayCanvas.Get();
    // The coin is placed under the gameplay canvas, where Coins() looks, and carries a price of 7.
    // The chest has no part in making it.
    GameObject* other = w.flow.engine.GetScene().Instantiate(w.Prefab("coin.json"), &canvas->GetTransform());
    other->GetComponent<CoinMove>()->Initialize({100, 100, 0}, {900, 1800, 0}, 7);
    int before = Wallet();
    chest->coinCount = 0;
    Open();
    // Half an interval: the chest is open but its first tick has not come, so opening alone must
    // not send the coin.
    w.Run(0.05);
    EXPECT_TRUE(other->GetComponent<CoinMove>()->IsWaiting());
    w.Run(0.1);  // the first tick: nothing to create, so it raises the signal
    EXPECT_FALSE(other->GetComponent<CoinMove>()->IsWaiting());
    // Still just the planted coin, now in flight: the chest added none of its own.
    EXPECT_EQ(Coins(w).size(), 1u);
    w.Run(1);
    EXPECT_EQ(Wallet(), before + 7);
}

TEST_F(ChestTest, TheCoinsStartWhereTheChestShowedAtTheOpening) {
    snoot::Camera* camera = snoot::Camera::Main();
    camera->GetTransform().SetPosition({1.5f, -2, -10});  // the camera has moved since the level began
    // Worked out after the camera moved, so a screen position stored when the level began would
    // not match.
    Vec3 expected = camera->WorldToScreenPoint(w.At("Chest").GetTransform().Position());
    chest->coinCount = 3;
    Open();
    EXPECT_NEAR(chest->ScreenPosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(chest->ScreenPosition().y, expected.y, 1e-3f);
    camera->GetTransform().SetPosition({-3, 4, -10});  // and moves on while the coins come
    // The third coin has come at 0.3 s and the signal is due at 0.4 s. No coin has started its
    // flight, so each is at most one hop from its start.
    w.Run(0.32);
    ASSERT_EQ(Coins(w).size(), 3u);
    for (CoinMove* c : Coins(w)) {
        float hop = 0;
        // The longest of the coin's possible offsets is the limit, whichever of them it took.
        for (Vec3 p : c->points) hop = std::max(hop, p.Length());
        Vec3 off = c->GetTransform().Position() - chest->ScreenPosition();
        EXPECT_LE(off.xy().Length(), hop + 1e-3f) << "within a hop of the opening's screen position";
    }
}

TEST_F(ChestTest, AChestThatGoesAwayWhileSpillingStops) {
    chest->coinCount = 5;
    Open();
    // Two of the five coins have been made when the chest is switched off.
    w.Run(0.25);
    ASSERT_EQ(Coins(w).size(), 2u);
    w.At("Chest").SetActive(false);
    w.Run(1);
    EXPECT_EQ(Coins(w).size(), 2u);
    for (CoinMove* c : Coins(w)) EXPECT_TRUE(c->IsWaiting()) << "the signal was never raised";
}

TEST_F(ChestTest, OnlyTheNoseTipOpensAChest) {
    chest->OnTriggerEnter(w.Thing("Interact", Level::ObjectType::KillAll));
    w.Run(0.5);
    EXPECT_FALSE(chest->IsOpened());
    EXPECT_TRUE(w.At("Chest/Picture").ActiveSelf());
}

TEST(BreakableBoxLevel, TheNoseBreaksTheBoxAndTakesThePizzaBehindIt) {
    LevelWorld w;
    w.Play("breakable_box.json");
    w.Stick({0, 1});
    ASSERT_TRUE(w.RunUntil([&] { return !w.Ends().empty(); }, 3));
    EXPECT_EQ(w.Ends(), std::vector<bool>{true});
    // At() throws for a name it can't find, which is how these tests see that the box is gone.
    EXPECT_THROW(w.At("BreakableBox"), std::runtime_error);
    EXPECT_EQ(w.CountSound("box_break"), 1);
}

TEST(BreakableBoxTest, TouchesOfTheTipBreakItOnceAndTheSwitchSilencesIt) {
    for (bool soundOn : {true, false}) {
        LevelWorld w;
        w.Play("breakable_box.json");
        w.flow.Sound().SetSoundState(soundOn);
        auto& box = w.Get<Level::DestroyTrigger>("BreakableBox");
        box.OnTriggerEnter(w.Thing("Interact", Level::ObjectType::KillAll));
        // A frame passes before the lookup, so that a wrongly requested destruction would have
        // taken effect by then.
        w.Frame();
        ASSERT_NO_THROW(w.At("BreakableBox")) << "only the nose tip breaks it";
        // Both contacts arrive before a frame can remove the box, so the box itself has to ignore
        // the second one. A repeated break would show as two sounds.
        box.OnCollisionEnter(snoot::Collision{&w.Thing("Player").GetGameObject()});
        box.OnTriggerEnter(w.Thing("Player"));  // trigger and collision in the same step: one break
        w.Frame();
        EXPECT_THROW(w.At("BreakableBox"), std::runtime_error);
        EXPECT_EQ(w.CountSound("box_break"), soundOn ? 1 : 0);
    }
}

TEST(GlovesLevel, TheGlovesProtectTheNoseFromTheSpikes) {
    LevelWorld w;
    w.Play("gloves.json");
    auto& tip = w.Get<Level::NoseInteractionWithObjects>("Dog/NoseAnchor/Nose");
    w.Stick({0, 1});
    ASSERT_TRUE(w.RunUntil([&] { return !w.At("GlovesPickup").ActiveSelf(); }, 2));
    EXPECT_TRUE(tip.IsIgnoringInteractions());
    // This sound marks the touch of the spikes. Without this wait, the empty list of endings below
    // would also pass for a nose that never got there.
    ASSERT_TRUE(w.RunUntil([&] { return w.CountSound("nose_die") > 0; }, 2)) << "the nose reaches the spikes";
    w.Release();
    // Gives a loss time to be announced, and the nose time to come back and be movable again.
    w.Run(1);
    EXPECT_TRUE(w.Ends().empty()) << "protected: the fatal spikes only sent the nose back";
    EXPECT_TRUE(w.Get<Level::NoseMove>("Dog/NoseAnchor/Nose").CanMove());
    GameObject* worn = w.Get<Level::NoseItemsSetter>("Dog/NoseAnchor/Nose").ActiveItem();
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->Name(), "Gloves");
    EXPECT_EQ(worn->GetTransform().Parent(), &w.At("Dog/NoseAnchor/Nose/ItemSlot").GetTransform());
    EXPECT_EQ(w.CountSound("glove"), 1);
}

TEST(GlovesTest, ASecondPickupReplacesTheWornItem) {
    LevelWorld w;
    w.Play("gloves.json");
    GameObject& nose = w.At("Dog/NoseAnchor/Nose");
    auto& setter = *nose.GetComponent<Level::NoseItemsSetter>();
    auto& first = w.Get<Level::BoxGlovesTrigger>("GlovesPickup");
    // Placed far from the nose, so it is picked up only by the direct call below.
    GameObject* second =
        w.flow.engine.GetScene().Instantiate(w.Prefab("gloves_pickup.json"), {30, 30, 0}, {});
    w.Frame();
    snoot::BoxCollider* tipVolume = nose.GetComponent<snoot::BoxCollider>();
    first.OnTriggerEnter(*tipVolume);
    first.OnTriggerEnter(*tipVolume);  // the same step again: one item
    GameObject* worn = setter.ActiveItem();
    ASSERT_TRUE(worn);
    // This handle turns false once the object is destroyed. The plain pointer does not, so after
    // the second pickup it is only compared, never followed.
    snoot::Ref<GameObject> firstItem(worn);
    EXPECT_NEAR(worn->GetTransform().Position().x, nose.GetTransform().Position().x, 1e-4f);
    EXPECT_EQ(worn->GetTransform().Rotation(), snoot::Quat::Identity());
    second->GetComponent<Level::BoxGlovesTrigger>()->OnTriggerEnter(*tipVolume);
    w.Frame();
    EXPECT_FALSE(firstItem) << "the first item is destroyed";
    EXPECT_TRUE(setter.ActiveItem());
    EXPECT_NE(setter.ActiveItem(), worn);
    EXPECT_FALSE(second->ActiveSelf());
    // The old item must have left the slot as well, not merely stopped being the active one.
    EXPECT_EQ(w.At("Dog/NoseAnchor/Nose/ItemSlot").GetTransform().ChildCount(), 1);
}

}  // namespace
