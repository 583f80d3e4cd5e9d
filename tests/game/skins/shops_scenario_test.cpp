// The shops through the shipped main scene, headless and in-process, on a preferences file: coins earned by
// the nose in real levels (their solution scripts), a skin and a decoration bought, the game quit; a new run
// on the same file finds both owned and in use — in the shop, in the level background and on the level's dog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <snoot/assets.h>
#include <snoot/audio_device.h>
#include <snoot/audio_system.h>
#include <snoot/content.h>
#include <snoot/engine.h>
#include <snoot/input_system.h>
#include <snoot/log.h>
#include <snoot/physics_system.h>
#include <snoot/prefs_store.h>
#include <snoot/render.h>
#include <snoot/script.h>
#include <snoot/services.h>
#include <snoot/skeleton.h>
#include <snoot/ui.h>

#include "game/boot.h"
#include "game/decor/decor_view_controller.h"
#include "game/level/levels_controller.h"
#include "game/save/save_data.h"
#include "game/save/saves_controller.h"
#include "game/shipped_game.h"
#include "game/skins/skin_progress_bar.h"
#include "game/temp_folder.h"

using Level::ItemState;
using ::testing::Contains;
using ::testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

// The shipped catalogue's ids of what the script buys.
constexpr int kSnowySkin = 242384619;    // the second skin, 30 coins
constexpr int kClassicSkin = 393912088;  // the default skin
constexpr int kGreenHills = 271127741;   // the first skyline, 10 coins
constexpr int kSkylineGroup = 827647768;

// One run of the game: an engine on the preferences file with the headless systems and the main scene.
class GameRun : public ShippedGame {
  public:
    explicit GameRun(const std::string& prefsPath) {
        snoot::PrefsOpenResult opened = snoot::OpenSqlitePrefsStore(prefsPath);
        EXPECT_EQ(opened.error, "");
        engine.SetPrefs(std::move(opened.store));
        std::string error;
        const snoot::Template* main = LoadMainScene(&error);
        EXPECT_NE(main, nullptr) << error;
        if (main) engine.GetScene().Load(*main);
    }

    void Frames(double seconds) {
        for (long i = 0; i < std::lround(seconds * 60); ++i) engine.Frame(1.0 / 60);
    }
    bool UntilScreen(const std::string& name, double limit = 10) {
        for (long i = 0; i < std::lround(limit * 60); ++i) {
            size_t before = events.size();
            engine.Frame(1.0 / 60);
            for (size_t k = before; k < events.size(); ++k)
                if (events[k]["event"] == "screen" && events[k]["name"] == name) return true;
        }
        ADD_FAILURE() << "no " << name << " within " << limit << " s";
        return false;
    }
    bool Click(const std::string& name, int k = 1) {
        snoot::UiButton* b = snoot::FindButton(engine, name, k);
        if (!b) {
            ADD_FAILURE() << "no active button " << name << " " << k;
            return false;
        }
        const size_t before = events.size();
        EXPECT_TRUE(b->Click()) << name << " ignored the click";
        heard.clear();
        for (size_t i = before; i < events.size(); ++i)
            if (events[i]["event"] == "sound") heard.push_back(events[i]["clip"].get<std::string>());
        return true;
    }
    std::vector<std::string> heard;  // the sounds the last click started
    // Plays the level on screen with its winning solution, through the joystick.
    bool WinWithTheNose(int level) {
        std::string error;
        auto script = snoot::LoadScript(ShippedSolution(level), &error);
        if (!script) {
            ADD_FAILURE() << error;
            return false;
        }
        snoot::ScriptPlayer player(*script, engine.GetTime().time);
        for (int i = 0; i < 60 * 12; ++i) {
            if (player.Apply(engine, nullptr) != snoot::ScriptPlayer::Outcome::Continue) break;
            size_t before = events.size();
            engine.Frame(1.0 / 60);
            for (size_t k = before; k < events.size(); ++k)
                if (events[k]["event"] == "level_end") {
                    input->SetScriptStick(std::nullopt);
                    return events[k]["win"].get<bool>();
                }
        }
        ADD_FAILURE() << "level " << level << " did not end";
        return false;
    }
    Level::SavesController& Saves() { return *Level::SavesController::Instance(); }
    ItemState SkinState(int id) {
        for (auto& s : Saves().SkinItems)
            if (s.Id == id) return s.State;
        return ItemState::Close;
    }
    ItemState DecorState(int itemId, int groupId) {
        for (auto& d : Saves().DecorItemsState)
            if (d.ItemId == itemId && d.GroupId == groupId) return d.State;
        return ItemState::Close;
    }
    // The progress record as the preferences file holds it now.
    Level::SaveData Stored() {
        std::string error;
        auto data = Level::SaveDataFromJson(engine.Prefs().GetString("Data", ""), &error);
        EXPECT_TRUE(data) << error;
        return data.value_or(Level::SaveData{});
    }
    const snoot::Picture* Skyline() {
        snoot::GameObject* view = engine.GetScene().FindObject("DecorSkyline");
        EXPECT_NE(view, nullptr);
        return view ? view->GetComponent<snoot::SpriteRenderer>()->sprite.asset : nullptr;
    }
    const snoot::Picture* GreenHills() {
        return static_cast<const snoot::Picture*>(
            library->LoadAsset("picture", "art/decor/skyline_green_hills.json"));
    }
    std::string Text(const std::string& objectName, int k = 1) {
        snoot::UiButton* b = snoot::FindButton(engine, objectName, k);
        if (!b) return "(hidden)";
        auto* label = b->GetGameObject().GetComponentInChildren<snoot::UiText>();
        return label ? label->text : "";
    }
    std::string BonusLabel() {
        auto bars = engine.GetScene().FindObjectsOfType<Skins::SkinProgressBar>();
        return bars.size() == 1 && bars[0]->procentageText ? bars[0]->procentageText->text : "(no bar)";
    }
    std::string LevelDogSkin() {
        snoot::GameObject* level = Level::LevelsController::Instance()->ActiveLevel();
        if (!level) return "(no level)";
        for (auto* c : level->GetComponentsInChildren<snoot::SkeletonAnimation>(true))
            if (c->skeletonData && c->skeletonData->character == "dog") return c->SkinName();
        return "(no dog)";
    }
};

TEST(ShopsScenario, CoinsEarnedInLevelsBuyASkinAndADecorationThatSurviveARestart) {
    TempFolder folder("shops-scenario");
    ASSERT_FALSE(folder.Path().empty());
    const std::string prefs = (folder.Path() / "prefs.db").string();
    {
        GameRun run(prefs);
        snoot::LogCapture log(run.engine.GetLog());
        ASSERT_TRUE(run.UntilScreen("MainCanvas"));
        run.Frames(0.3);
        // Two levels won with the nose; the bonus bar on the win panel counts each win.
        ASSERT_TRUE(run.Click("PlayButton"));
        EXPECT_THAT(run.heard, Contains("click"));
        const char* bonus[] = {"20%", "40%"};
        for (int level = 0; level < 2; ++level) {
            ASSERT_TRUE(run.UntilScreen("GamePlayMenu"));
            ASSERT_TRUE(run.WinWithTheNose(level)) << "level " << level;
            ASSERT_TRUE(run.UntilScreen("EndGameCanvas"));
            run.Frames(2.5);  // the coin shower lands, the buttons appear
            EXPECT_EQ(run.BonusLabel(), bonus[level]);
            ASSERT_TRUE(run.Click("NextButton"));
        }
        ASSERT_TRUE(run.UntilScreen("GamePlayMenu"));
        EXPECT_EQ(run.LevelDogSkin(), "classic");
        ASSERT_TRUE(run.Click("MainMenuButton"));
        run.Frames(0.3);
        const int earned = run.Saves().CoinsCount;
        ASSERT_GE(earned, 40);

        // The skin shop: the second skin bought for 30 coins is worn at once.
        ASSERT_TRUE(run.Click("ShopButton"));
        EXPECT_THAT(run.heard, Contains("click"));
        run.Frames(0.2);
        EXPECT_EQ(run.Text("SkinCellButton", 1), "Used");
        EXPECT_EQ(run.Text("SkinCellButton", 2), "30");
        ASSERT_TRUE(run.Click("SkinCellButton", 2));
        EXPECT_THAT(run.heard, Contains("purchase"));
        EXPECT_EQ(run.Saves().CoinsCount, earned - 30);
        EXPECT_EQ(run.Text("SkinCellButton", 1), "Use");
        EXPECT_EQ(run.Text("SkinCellButton", 2), "Used");
        ASSERT_TRUE(run.Click("ShopCloseButton"));
        EXPECT_THAT(run.heard, Contains("click"));
        run.Frames(0.2);
        EXPECT_EQ(snoot::FindButton(run.engine, "SkinCellButton", 1), nullptr);  // the shop is closed

        // The decor panel: the first skyline, bought for 10 coins, is on show in the level background and
        // in the preferences file as soon as it is bought.
        ASSERT_TRUE(run.Click("DecorGroupButton", 3));
        EXPECT_THAT(run.heard, Contains("click"));
        run.Frames(1.0);
        ASSERT_TRUE(run.Click("DecorBuyButton", 1));
        EXPECT_THAT(run.heard, Contains("purchase"));
        EXPECT_EQ(run.Saves().CoinsCount, earned - 40);
        EXPECT_EQ(run.DecorState(kGreenHills, kSkylineGroup), ItemState::Selected);
        EXPECT_EQ(run.Stored().DecorItemsState, run.Saves().DecorItemsState);
        EXPECT_EQ(run.Skyline(), run.GreenHills());
        EXPECT_NE(snoot::FindButton(run.engine, "DecorSelected", 1), nullptr);
        ASSERT_TRUE(run.Click("DecorCloseButton"));
        EXPECT_THAT(run.heard, Contains("click"));
        run.Frames(0.2);
        EXPECT_NE(snoot::FindButton(run.engine, "DecorGroupButton", 1), nullptr);
        EXPECT_THAT(log.Errors(), IsEmpty());
        run.engine.Shutdown();  // the player closes the game: the final save
    }
    {
        GameRun run(prefs);
        snoot::LogCapture log(run.engine.GetLog());
        ASSERT_TRUE(run.UntilScreen("MainCanvas"));
        EXPECT_EQ(run.SkinState(kSnowySkin), ItemState::Selected);
        EXPECT_EQ(run.SkinState(kClassicSkin), ItemState::Buying);
        EXPECT_EQ(run.DecorState(kGreenHills, kSkylineGroup), ItemState::Selected);
        EXPECT_EQ(run.Skyline(), run.GreenHills());
        ASSERT_TRUE(run.Click("ShopButton"));
        run.Frames(0.2);
        EXPECT_EQ(run.Text("SkinCellButton", 1), "Use");
        EXPECT_EQ(run.Text("SkinCellButton", 2), "Used");
        ASSERT_TRUE(run.Click("ShopCloseButton"));
        // The dog in the level wears the skin bought in the last run.
        ASSERT_TRUE(run.Click("PlayButton"));
        ASSERT_TRUE(run.UntilScreen("GamePlayMenu"));
        EXPECT_EQ(run.LevelDogSkin(), "snowy");
        EXPECT_THAT(log.Errors(), IsEmpty());
    }
}

}  // namespace
