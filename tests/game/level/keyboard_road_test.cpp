// The game played by keyboard alone through the shipped main scene: the road script holds key presses and
// held arrows only, and it wins the first level, starts a level from the levels menu and opens and closes the
// shop, every press going through the menus' focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/script.h>

#include "game/shipped_game.h"

namespace {

class KeyboardRoad : public ::testing::Test, protected ShippedGame {};

bool Shows(snoot::Engine& engine, const char* name) {
    snoot::GameObject* o = engine.GetScene().FindObject(name);
    return o && o->ActiveInHierarchy();
}

TEST_F(KeyboardRoad, FromStartUpThroughTheFirstLevelTheLevelsMenuAndTheShop) {
    std::string error;
    auto script = snoot::LoadScript(
        std::string(SNOOT_SOURCE_DIR) + "/tests/fixtures/desktop/keyboard_road.txt", &error);
    ASSERT_TRUE(script) << error;
    for (const snoot::ScriptCommand& c : script->commands)
        EXPECT_TRUE(
            c.kind == snoot::ScriptCommand::Kind::Press || c.kind == snoot::ScriptCommand::Kind::Keys ||
            c.kind == snoot::ScriptCommand::Kind::Screenshot || c.kind == snoot::ScriptCommand::Kind::Quit)
            << "line " << c.line << " is not a key";
    const snoot::Template* main = LoadMainScene(&error);
    ASSERT_NE(main, nullptr) << error;
    engine.GetScene().Load(*main);

    snoot::ScriptPlayer player(*script);
    bool levelsMenuSeen = false, shopSeen = false;
    for (int i = 0; i < 60 * 40; ++i) {
        auto outcome = player.Apply(engine, [](const std::string&, std::string*) { return true; });
        ASSERT_NE(outcome, snoot::ScriptPlayer::Outcome::Failed) << player.Error();
        if (outcome == snoot::ScriptPlayer::Outcome::Quit) break;
        engine.Frame(1.0 / 60);
        levelsMenuSeen = levelsMenuSeen || Shows(engine, "LevelsMenu");
        shopSeen = shopSeen || Shows(engine, "ShopCloseButton");
    }
    ASSERT_TRUE(player.Finished());

    std::vector<std::string> road;
    for (auto& e : events) {
        if (e["event"] == "level_end") road.push_back(e["win"].get<bool>() ? "won" : "lost");
        if (e["event"] == "game_started") road.push_back("level " + std::to_string(e["level"].get<int>()));
    }
    EXPECT_EQ(road, (std::vector<std::string>{"level 0", "won", "level 1", "level 1"}));
    EXPECT_TRUE(levelsMenuSeen);
    EXPECT_TRUE(shopSeen);
    // Escape closed the shop and the levels menu: the main menu is left bare.
    EXPECT_TRUE(Shows(engine, "MainCanvas"));
    EXPECT_FALSE(Shows(engine, "ShopCloseButton"));
    EXPECT_FALSE(Shows(engine, "LevelsMenu"));
}

}  // namespace
