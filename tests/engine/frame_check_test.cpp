// Checks of frames written by the snoot executable (run by CTest after the runs that write them; skipped
// when run on their own).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <snoot/image.h>

using namespace snoot;

namespace {

const char* Env(const char* name) {
    return std::getenv(name);
}

// Mean absolute difference per channel, 0..255.
double MeanDifference(const Image& a, const Image& b) {
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return sum / static_cast<double>(a.pixels.size());
}

TEST(FrameCheck, DemoFrameMatchesReference) {
    if (!Env("SNOOT_CHECK_FRAME")) GTEST_SKIP() << "run by CTest after demo_frame_headless";
    std::string err;
    Image frame = ReadPng(Env("SNOOT_CHECK_FRAME"), &err);
    ASSERT_FALSE(frame.Empty()) << err;
    Image ref = ReadPng(Env("SNOOT_CHECK_REFERENCE"), &err);
    ASSERT_FALSE(ref.Empty()) << err;
    ASSERT_EQ(frame.width, ref.width);
    ASSERT_EQ(frame.height, ref.height);
    // Anti-aliasing may differ by a shade between builds; a moved object or a missing one does not.
    EXPECT_LT(MeanDifference(frame, ref), 1.5);
}

TEST(FrameCheck, WindowShowsTheClick) {
    if (!Env("SNOOT_CHECK_WINDOW")) GTEST_SKIP() << "run by CTest after demo_window_under_xvfb";
    std::ifstream events(Env("SNOOT_CHECK_WINDOW_EVENTS"));
    std::stringstream ss;
    ss << events.rdbuf();
    // The scripted click reached the button through the window's own event queue: its sound started.
    EXPECT_NE(ss.str().find("\"event\":\"sound\",\"clip\":\"click\""), std::string::npos) << ss.str();
    std::string err;
    Image shot = ReadPng(Env("SNOOT_CHECK_WINDOW"), &err);
    ASSERT_FALSE(shot.Empty()) << err;
    Image ref = ReadPng(Env("SNOOT_CHECK_REFERENCE"), &err);
    ASSERT_FALSE(ref.Empty()) << err;
    ASSERT_EQ(shot.width, ref.width);
    // The label under the title says the box was dropped: that band matches the headless frame.
    double sum = 0;
    int n = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 150; x < 390; ++x) {
            auto a = shot.At(x, y), b = ref.At(x, y);
            for (int c = 0; c < 3; ++c) sum += std::abs(int(a[c]) - int(b[c]));
            ++n;
        }
    EXPECT_LT(sum / (n * 3), 4.0);
}

}  // namespace
