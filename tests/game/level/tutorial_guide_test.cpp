// The tutorial hand: on the first level it drags over the stick until the player first touches it; on the
// other levels it never shows.
#include <gtest/gtest.h>

#include <snoot/game_object.h>
#include <snoot/scene.h>
#include <snoot/ui.h>

#include "game/level/flow_fixture.h"
#include "game/level/game_play_menu.h"
#include "game/level/tutorial_guide.h"

namespace {

struct Guided {
    Guided() {
        world.Load();
        snoot::GameObject* joystick = world.Find("Joystick");
        snoot::GameObject* menu = &joystick->GetTransform().Parent()->GetGameObject();
        hand = world.engine.GetScene().CreateObject("TutorialHand", menu);
        hand->AddComponent<snoot::UiRect>();
        hand->SetActive(false);
        menu->GetComponent<Level::GamePlayMenu>()->tutorialHand = hand;
        guide = joystick->AddComponent<Level::TutorialGuide>();
        guide->hand = hand;
        world.Run(1.1);
    }
    FlowTest::FlowWorld world;
    snoot::GameObject* hand = nullptr;
    Level::TutorialGuide* guide = nullptr;
};

TEST(TutorialGuide, TheHandDragsOnTheFirstLevelUntilTheStickIsTouched) {
    Guided g;
    g.world.Click("PlayButton");
    g.world.Run(2.1);
    ASSERT_EQ(g.world.ActiveScreen(), "GamePlayMenu");
    ASSERT_TRUE(g.hand->ActiveInHierarchy());
    float y0 = g.hand->GetTransform().Position().y;
    g.world.Run(0.4);
    float y1 = g.hand->GetTransform().Position().y;
    EXPECT_GT(y1, y0 + 1);  // it drags up the screen
    EXPECT_LE(y1, g.guide->dragTo.y + 0.01f);
    g.world.Run(3.0);
    EXPECT_TRUE(g.hand->ActiveInHierarchy());  // it goes on while nobody touches the stick

    g.world.input->SetScriptStick(snoot::Vec2{0, 1});
    g.world.Run(0.1);
    EXPECT_FALSE(g.hand->ActiveSelf());
    g.world.input->SetScriptStick(std::nullopt);
    g.world.Run(1.0);
    EXPECT_FALSE(g.hand->ActiveSelf());  // once touched, gone for this play
}

TEST(TutorialGuide, OtherLevelsShowNoHand) {
    Guided g;
    g.world.Click("PlayButton");
    g.world.Run(2.1);
    g.world.Win();
    g.world.Run(3.5);
    ASSERT_TRUE(g.world.Click("NextButton"));
    g.world.Run(2.1);
    ASSERT_EQ(g.world.ActiveScreen(), "GamePlayMenu");
    EXPECT_FALSE(g.hand->ActiveSelf());
}

}  // namespace
