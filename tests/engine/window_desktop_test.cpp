// The window's first size fitted to the display, and its placement kept between runs.
#include "host/window_desktop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <snoot/prefs_store.h>

namespace snoot {
namespace {

namespace fs = std::filesystem;

// Tests the sizing of the window and the file that keeps its placement. The first test is a table
// of wanted, display and expected sizes. The others use a fixture that gives each test its own
// temporary folder, where placements are written and read back, or bad text is put in place by
// hand. Together they hold the reader to three outcomes: a placement, nothing without an error, or
// nothing with an error that starts with the path.
TEST(FitToDisplay, AtMostNinetyPercentOfTheHeightAndTheWholeWidthKeepingTheShape) {
    struct Case {
        // Fractions are dropped, not rounded: on 1366x768 the height limit is 691.2, giving 691,
        // and the width 691.2 * 540 / 960 = 388.8, giving 388. On 400x2000 the width binds, and
        // 400 * 960 / 540 = 711.1 gives 711.
        WindowSize wanted, display, fitted;
    } cases[] = {
        {{540, 960}, {1920, 1200}, {540, 960}},  // room enough: unchanged
        {{540, 960}, {1280, 1024}, {518, 921}},  // 90 % of 1024 is 921.6
        {{540, 960}, {1366, 768}, {388, 691}},   // a small laptop
        {{540, 960}, {400, 2000}, {400, 711}},   // a narrow portrait display: the width binds
        {{540, 960}, {0, 0}, {540, 960}},        // a display of unknown size
        {{1080, 1920}, {3840, 2160}, {1080, 1920}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitToDisplay(c.wanted, c.display), c.fitted)
            << c.wanted.width << "x" << c.wanted.height << " on " << c.display.width << "x"
            << c.display.height;
}

class WindowPlacementFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string, and the folder's real
        // name is known only after the call.
        std::string pattern = (fs::path(::testing::TempDir()) / "placement-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed clean-up here instead of throwing out of
        // the teardown.
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    // Puts raw text where a placement would be, bypassing WriteWindowPlacement, and returns the
    // path so that a test can build the expected message from it.
    std::string Write(const std::string& text) {
        std::string path = (_root / "window.json").string();
        std::ofstream(path) << text;
        return path;
    }
    fs::path _root;
};

TEST_F(WindowPlacementFile, WhatIsWrittenIsReadBackAndTheFolderIsMade) {
    // Neither "config" nor "snoot" exists yet, so the first write must make both; the second
    // placement then replaces an existing file.
    const std::string path = (_root / "config" / "snoot" / "window.json").string();
    for (const WindowPlacement& p :
         {WindowPlacement{10, -20, 600, 900, true}, WindowPlacement{0, 0, 1, 1, false}}) {
        std::string error;
        ASSERT_TRUE(WriteWindowPlacement(path, p, &error)) << error;
        std::optional<WindowPlacement> back = ReadWindowPlacement(path, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, p);
        EXPECT_FALSE(fs::exists(path + ".new"));
    }
}

TEST_F(WindowPlacementFile, AMissingFileIsNoPlacementAndNoError) {
    std::string error;
    EXPECT_FALSE(ReadWindowPlacement((_root / "none.json").string(), &error));
    EXPECT_EQ(error, "");
}

TEST_F(WindowPlacementFile, ABadFileIsNoPlacementAndAnErrorNamingIt) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{ not json", "expected an object with x, y, width, height and fullscreen"},
        {"[1, 2]", "expected an object with x, y, width, height and fullscreen"},
        {R"({"x":0,"y":0,"width":540,"fullscreen":false})", "height: expected a whole number"},
        {R"({"x":0.5,"y":0,"width":540,"height":960,"fullscreen":false})", "x: expected a whole number"},
        {R"({"x":0,"y":0,"width":540,"height":960,"fullscreen":1})", "fullscreen: expected true or false"},
        {R"({"x":0,"y":0,"width":0,"height":960,"fullscreen":false})", "the window's size must be positive"},
    };
    for (const Case& c : cases) {
        const std::string path = Write(c.text);
        std::string error;
        EXPECT_FALSE(ReadWindowPlacement(path, &error)) << c.text;
        // Compares the whole message, so the wording and the path in front are both fixed by this
        // table.
        EXPECT_EQ(error, path + ": " + c.error) << c.text;
    }
}

TEST_F(WindowPlacementFile, AFailedWriteKeepsTheOldPlacement) {
    const std::string path = (_root / "window.json").string();
    std::string error;
    ASSERT_TRUE(WriteWindowPlacement(path, {1, 2, 300, 400, false}, &error)) << error;
    fs::create_directory(path + ".new");  // the temporary file cannot be made
    // A folder with something in it can be neither opened as a file nor cleared away by a plain
    // remove, so the write is sure to fail.
    fs::create_directory(path + ".new/x");
    EXPECT_FALSE(WriteWindowPlacement(path, {5, 6, 700, 800, true}, &error));
    EXPECT_NE(error, "");
    // The old file must still read back whole, which shows that the failed write did not touch it.
    EXPECT_EQ(ReadWindowPlacement(path, &error), (WindowPlacement{1, 2, 300, 400, false}));
}

}  // namespace
}  // namespace snoot
