// Checks of the window run that plays the first level from start-up (run by CTest after that run and a
// headless run of the second level; skipped when run on their own).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <snoot/image.h>
#include <nlohmann/json.hpp>

namespace {

const char* Env(const char* name) {
    return std::getenv(name);
}

// Mean absolute difference per channel, 0..255, over the rows from `firstRow` down.
double MeanDifference(const snoot::Image& a, const snoot::Image& b, int firstRow) {
    size_t from = static_cast<size_t>(firstRow) * a.pixels.size() / static_cast<size_t>(a.height);
    double sum = 0;
    for (size_t i = from; i < a.pixels.size(); ++i) sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return sum / static_cast<double>(a.pixels.size() - from);
}

TEST(LevelWindowCheck, TheWindowWinsTheFirstLevelAndNextShowsTheSecond) {
    if (!Env("SNOOT_CHECK_LEVEL_WINDOW")) GTEST_SKIP() << "run by CTest after levels_window_under_xvfb";
    // The road in the window's events: level 0 started, won, then level 1 started and shown.
    std::ifstream events(Env("SNOOT_CHECK_LEVEL_EVENTS"));
    ASSERT_TRUE(events) << Env("SNOOT_CHECK_LEVEL_EVENTS");
    std::vector<std::string> road;
    for (std::string line; std::getline(events, line);) {
        auto e = nlohmann::json::parse(line);
        if (e["event"] == "game_started") road.push_back("started " + std::to_string(e["level"].get<int>()));
        if (e["event"] == "level_end") road.push_back(e["win"].get<bool>() ? "win" : "loss");
    }
    EXPECT_EQ(road, (std::vector<std::string>{"started 0", "win", "started 1"}));

    std::string error;
    snoot::Image window = snoot::ReadPng(Env("SNOOT_CHECK_LEVEL_WINDOW"), &error);
    ASSERT_FALSE(window.Empty()) << error;
    snoot::Image headless = snoot::ReadPng(Env("SNOOT_CHECK_LEVEL_HEADLESS"), &error);
    ASSERT_FALSE(headless.Empty()) << error;
    ASSERT_EQ(window.width, headless.width);
    ASSERT_EQ(window.height, headless.height);
    // The top fifth is left out: its clouds drift on a clock of their own and the window's wallet holds the
    // first level's coins. Below it only the creatures' idle motion may differ a little.
    EXPECT_LT(MeanDifference(window, headless, window.height / 5), 3.0);
}

}  // namespace
