// The shipped levels menu pressed as a player presses it: the list scrolled by the wheel or by a drag until
// a cell shows whole, then a pointer press and release at its centre, routed as in the window. Every cell
// must start its own level, for the shipped list and for one three times longer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <snoot/engine.h>
#include <snoot/input_system.h>
#include <snoot/script.h>
#include <snoot/ui.h>

#include "game/level/levels_controller.h"
#include "game/save/saves_controller.h"
#include "game/shipped_game.h"

namespace {

enum class Scroll { Wheel, Drag };

struct PressCase {
    const char* name;
    int repeat;  // the shipped list this many times over
    Scroll scroll;
};

class LevelsMenuPress : public ::testing::TestWithParam<PressCase>, protected ShippedGame {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    bool Shows(const std::string& screen, double limit) {
        for (int i = 0; i < std::lround(limit * 60); ++i) {
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if ((*it)["event"] == "screen") {
                    if ((*it)["name"] == screen) return true;
                    break;
                }
            engine.Frame(1.0 / 60);
        }
        return false;
    }
    // A press and release at the button's visible centre; fails the test when something else takes it.
    void Press(const std::string& name, int k = 1) {
        snoot::UiButton* b = snoot::FindButton(engine, name, k);
        ASSERT_NE(b, nullptr) << name << " " << k;
        std::string problem;
        auto at = snoot::PressPoint(engine, *b, &problem);
        ASSERT_TRUE(at) << name << " " << k << ": " << problem;
        input->PointerDown(*at);
        input->PointerUp(*at);
        Frames(1);
    }
    bool Whole(snoot::UiButton& b) {
        auto* r = b.GetGameObject().GetComponent<snoot::UiRect>();
        snoot::Vec2 lo, hi;
        if (!snoot::InputSystem::VisibleRect(*r, &lo, &hi)) return false;
        return std::fabs(lo.y - r->Min().y) < 0.5f && std::fabs(hi.y - r->Max().y) < 0.5f;
    }
    // Brings the cell into view the player's way: wheel notches or drags over the list.
    void ScrollTo(int k, Scroll how) {
        auto* area = engine.GetScene().FindFirstObjectOfType<snoot::ScrollArea>();
        ASSERT_NE(area, nullptr);
        auto* view = area->GetGameObject().GetComponent<snoot::UiRect>();
        snoot::Vec2 centre = (view->Min() + view->Max()) * 0.5f;
        for (int step = 0; step < 200; ++step) {
            snoot::UiButton* cell = snoot::FindButton(engine, "LevelCell", k);
            ASSERT_NE(cell, nullptr);
            if (Whole(*cell)) return;
            auto* r = cell->GetGameObject().GetComponent<snoot::UiRect>();
            bool below = r->Min().y < view->Min().y;  // later rows come up when the list moves up
            if (how == Scroll::Wheel) {
                input->PointerMove(centre);
                input->Wheel(below ? -1.0f : 1.0f);
            } else {
                float dy = below ? 100.0f : -100.0f;
                input->PointerDown(centre);
                for (int i = 1; i <= 4; ++i) input->PointerMove({centre.x, centre.y + dy * i});
                input->PointerUp({centre.x, centre.y + dy * 4});
            }
            Frames(1);
        }
        FAIL() << "cell " << k << " never came whole into view";
    }
};

TEST_P(LevelsMenuPress, EveryCellStartsItsOwnLevel) {
    const PressCase& c = GetParam();
    std::string error;
    const snoot::Template* main = LoadMainScene(&error);
    ASSERT_NE(main, nullptr) << error;
    engine.GetScene().Load(*main);
    auto& levels = Level::LevelsController::Instance()->levels;
    auto one = levels;
    for (int i = 1; i < c.repeat; ++i) levels.insert(levels.end(), one.begin(), one.end());
    const int count = static_cast<int>(levels.size());
    Level::SavesController::Instance()->CurrentLevel = count - 1;  // every cell open
    ASSERT_TRUE(Shows("MainCanvas", 10));
    for (int k = 1; k <= count; ++k) {
        SCOPED_TRACE("cell " + std::to_string(k));
        // The menu stays open behind a level started from it (only CLOSE shuts it).
        if (!snoot::FindButton(engine, "LevelCell", 1)) Press("LevelsButton");
        Frames(20);  // the menu pops in
        ScrollTo(k, c.scroll);
        size_t before = events.size();
        Press("LevelCell", k);
        ASSERT_TRUE(Shows("GamePlayMenu", 5)) << "cell " << k << " started nothing";
        int started = -1;
        for (size_t i = before; i < events.size(); ++i)
            if (events[i]["event"] == "game_started") started = events[i]["level"].get<int>();
        ASSERT_EQ(started, k - 1);
        Press("MainMenuButton");
        ASSERT_TRUE(Shows("MainCanvas", 5));
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, LevelsMenuPress,
                         ::testing::Values(PressCase{"ShippedByWheel", 1, Scroll::Wheel},
                                           PressCase{"TripledByDrag", 3, Scroll::Drag},
                                           PressCase{"TripledByWheel", 3, Scroll::Wheel}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
