// The levels menu: cells open, current and locked from the saved progress; replaying a level; the play
// button's number.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <snoot/game_object.h>
#include <snoot/ui.h>

#include "game/level/flow_fixture.h"
#include "game/level/levels_controller.h"
#include "game/level/levels_menu.h"
#include "game/save/saves_controller.h"

using Level::CellStates;
using ::testing::ElementsAreArray;

namespace {

// The flow world with the levels menu already open. Given no stored text, the tests find it at
// level 0: the first cell current, the rest locked.
struct Menu {
    // Level list and stored progress go in through the options, so they are set before Load. The
    // world then runs 1.1 s ahead of the LevelsButton click, and one more frame follows it.
    explicit Menu(int levels, const char* stored = nullptr) : w(Opts(levels, stored)) {
        w.Load();
        w.Run(1.1);
        w.Click("LevelsButton");
        w.Frame();
    }
    static FlowTest::Options Opts(int levels, const char* stored) {
        FlowTest::Options o;
        o.levels.assign(static_cast<size_t>(levels), FlowTest::LevelSpec{});
        o.storedData = stored;
        return o;
    }
    Level::LevelsMenu& Component() { return *w.Find("LevelsMenu")->GetComponent<Level::LevelsMenu>(); }
    // 'o' open, 'c' current, 'x' locked, read from each cell's button, picture and label.
    std::string States() {
        std::string out;
        int i = 0;
        for (auto& cell : Component().Cells()) {
            ++i;
            EXPECT_EQ(cell->numberText->text, std::to_string(i));
            const snoot::Picture* sprite = cell->image->sprite.asset;
            // A disabled cell must also wear its offSprite; if not, it reads '?', which no
            // expected string contains, so the comparison fails. An enabled cell counts as open
            // whenever its picture isn't currentSprite.
            if (!cell->button->interactable)
                out += sprite == cell->offSprite.asset ? 'x' : '?';
            else
                out += sprite == cell->currentSprite.asset ? 'c' : 'o';
        }
        return out;
    }
    FlowTest::FlowWorld w;
};

// One character of states per cell, so each string has seven, matching the seven levels CellsFor
// builds.
struct StateCase {
    int current;
    const char* states;
};
class CellsFor : public ::testing::TestWithParam<StateCase> {};

TEST_P(CellsFor, OpenBeforeTheCurrentLevelLockedAfterIt) {
    // A named local declared before the menu, so the text behind the pointer outlives it.
    std::string stored = R"({"CurrentLevel":)" + std::to_string(GetParam().current) + "}";
    Menu m(7, stored.c_str());
    EXPECT_EQ(m.States(), GetParam().states);
}

// With current 4, indices 0 to 3 are open, index 4 is current, and 5 and 6 are locked. 7 and 12
// lie past the last index, 6: every cell is open and none is current.
INSTANTIATE_TEST_SUITE_P(Progress, CellsFor,
                         ::testing::Values(StateCase{0, "cxxxxxx"}, StateCase{4, "oooocxx"},
                                           StateCase{6, "ooooooc"}, StateCase{5, "ooooocx"},
                                           StateCase{7, "ooooooo"}, StateCase{12, "ooooooo"}));

TEST(LevelsMenu, TheCurrentCellIsMarked) {
    Menu m(7, R"({"CurrentLevel":4})");
    auto& cells = m.Component().Cells();
    EXPECT_EQ(cells[4]->image->sprite.asset, cells[4]->currentSprite.asset);
    EXPECT_TRUE(cells[4]->button->interactable);
}

TEST(LevelsMenu, ProgressMadeWhileHiddenShowsTheNextTimeAndTheCellsAreMadeOnce) {
    Menu m(5);
    ASSERT_EQ(m.States(), "cxxxx");
    m.w.Click("LevelsCloseButton");
    m.w.Saves().CurrentLevel = 2;
    m.w.Click("LevelsButton");
    EXPECT_EQ(m.States(), "oocxx");
    EXPECT_EQ(m.Component().Cells().size(), 5u);
    // Counted in the scene as well as in Cells(), so a second set made on reopening would show
    // even if the list had been replaced.
    EXPECT_EQ(m.w.engine.GetScene().FindObjectsOfType<Level::LevelCellController>(true).size(), 5u);
}

TEST(LevelsMenu, ALockedCellIgnoresClicksAnOpenOneReplaysItsLevel) {
    Menu m(5, R"({"CurrentLevel":2})");
    // Cell numbers start at 1, levels at 0: cell 4 is level 3, past the current 2. The 2.5 s wait
    // outlasts the 2.1 s in which the open cell below starts its level.
    EXPECT_FALSE(m.w.Click("LevelCell", 4));
    m.w.Run(2.5);
    EXPECT_TRUE(m.w.Events("game_started").empty());
    ASSERT_TRUE(m.w.Click("LevelCell", 2));
    EXPECT_EQ(m.w.ActiveScreen(), "LoadCanvas");
    EXPECT_THAT(m.w.Sounds(), ::testing::Contains("click"));
    m.w.Run(2.1);
    ASSERT_EQ(m.w.Events("game_started").size(), 1u);
    EXPECT_EQ(m.w.Events("game_started")[0]["level"], 1);
    EXPECT_TRUE(m.w.Levels().IsCustomLevel());
    // The replay of level 1 runs as a custom level and leaves the saved progress at 2.
    EXPECT_EQ(m.w.Saves().CurrentLevel, 2);
}

TEST(LevelsMenu, TheHolderIsSizedByRowsWithoutRoundingUp) {
    Menu m(10);
    // Ten cells over three give 3.33 cell heights, not 4.
    EXPECT_FLOAT_EQ(m.Component().holder->size.y, 10.0f / 3.0f * m.Component().cellSizeY);
}

TEST(PlayButton, ReadsOneOnAFirstStartAndFollowsTheSavedLevel) {
    FlowTest::FlowWorld w;
    w.Load();
    w.Run(1.1);
    // Finds the button again on each call, so the second reading is of the text shown after the
    // win.
    auto label = [&] { return w.Find("PlayButton")->GetComponent<Level::PlayButton>()->text->text; };
    EXPECT_EQ(label(), "1");
    w.Click("PlayButton");
    w.Run(2.1);
    w.Win();
    w.Run(3.5);
    w.Click("NextButton");
    w.Run(2.1);
    w.Click("MainMenuButton");
    EXPECT_EQ(label(), "2");
}

TEST(PlayButton, ALongNumberIsDrawnSmallerToStayOnTheCoinsFace) {
    FlowTest::FlowWorld w;
    w.Load();
    w.Run(1.1);
    snoot::GameObject& button = *w.Find("PlayButton");
    snoot::UiText& number = *button.GetComponent<Level::PlayButton>()->text;
    number.GetGameObject().AddComponent<snoot::UiRect>()->size = {110, 110};
    number.fontSize = 56;
    struct Case {
        int32_t current;
        const char* shown;
    };
    for (Case c : {Case{0, "1"}, Case{20, "21"}, Case{122, "123"}, Case{3, "4"}}) {
        w.Saves().CurrentLevel = c.current;
        // Progress is written straight into the saves, so switching the button off and on is what
        // makes it read the new number.
        button.SetActive(false);
        button.SetActive(true);
        EXPECT_EQ(number.text, c.shown);
        // 55 is half the 110 wide rect set above. The closing case, 3 after 122, checks that the
        // font grows back to 56 once the number is a single digit again.
        EXPECT_LE(number.MeasuredSize().x, 55.0f) << c.shown;
        if (std::string(c.shown).size() == 1) {
            EXPECT_FLOAT_EQ(number.fontSize, 56) << "a digit keeps its size";
        } else {
            EXPECT_LT(number.fontSize, 56) << c.shown;
        }
    }
}

}  // namespace
