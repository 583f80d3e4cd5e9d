// One picture per skin: each file shows the character in that skin, filling most of the picture.
#include <gtest/gtest.h>

#include <filesystem>

#include <snoot/log.h>

#include <snoot/image.h>

#include "game/render/skin_renders.h"
#include "render_fixture.h"

namespace RenderTest {
namespace {

namespace fs = std::filesystem;

// Draws the dog in several skins with RenderSkins, then reads the PNG files back and counts pixels
// of each skin's colour. The refusal tests check the reason given and that no picture is left
// behind. The last test uses a bare engine in place of the fixture, since the fixture would add
// the render system whose absence it is about.
const snoot::Color kGreen{0, 1, 0, 1};

class SkinRenders : public HeadlessRender {
  protected:
    TempFolder folder;
    Render::SkinRenderOptions options;
    void SetUp() override {
        HeadlessRender::SetUp();
        // Added after the base SetUp, which assigns the whole skin list and would drop an earlier
        // entry.
        dog.skins.push_back({"green", kGreen, kGreen, kGreen, "hat"});
        options.size = {64, 64};
    }
};

TEST_F(SkinRenders, WritesOnePictureOfEachSkin) {
    const std::vector<std::string> skins{"red", "blue", "green"};
    // Matched to the skin names by index, so both lists must keep the same order.
    const snoot::Color colours[] = {kRed, kBlue, kGreen};
    snoot::LogCapture log(engine.GetLog());
    Render::CaptureReport report = Render::RenderSkins(engine, dog, skins, folder.Path().string(), options);
    ASSERT_TRUE(report.Ok()) << report.error;
    ASSERT_EQ(report.files.size(), 3u);
    EXPECT_TRUE(log.Errors().empty());
    for (size_t i = 0; i < skins.size(); ++i) {
        SCOPED_TRACE(skins[i]);
        std::string error;
        snoot::Image picture = snoot::ReadPng((folder.Path() / (skins[i] + ".png")).string(), &error);
        ASSERT_FALSE(picture.Empty()) << error;
        EXPECT_EQ(picture.width, 64);
        // 64 * 64 / 10 is 409 in whole numbers, so at least 410 of the 4096 pixels must match.
        EXPECT_EQ(picture.height, 64);
        // Readable at a glance: the skin's colour covers a good part of the picture, the others none of it.
        EXPECT_GT(CountNear(picture, colours[i]), 64 * 64 / 10);
        for (size_t j = 0; j < skins.size(); ++j)
            if (j != i) {
                // Two of these pure colours differ by 255 in two channels, far beyond the
                // tolerance of 24, so one skin's pixels cannot count as another's.
                EXPECT_EQ(CountNear(picture, colours[j]), 0) << "colour of " << skins[j];
            }
    }
}

TEST_F(SkinRenders, RefusesSkinsThatCannotBeDrawnOrNamed) {
    struct Case {
        std::vector<std::string> skins;
        const char* says;
    };
    // A list is refused as a whole: the good names before the bad one must leave no file either.
    const Case cases[] = {
        {{"red", "purple"}, "no skin \"purple\""},
        {{"red", "blue", "red"}, "listed twice"},
        {{"../red"}, "separator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        Render::CaptureReport report =
            Render::RenderSkins(engine, dog, c.skins, folder.Path().string(), options);
        EXPECT_FALSE(report.Ok());
        EXPECT_NE(report.error.find(c.says), std::string::npos) << report.error;
        EXPECT_TRUE(fs::is_empty(folder.Path()));
    }
}

TEST(SkinRendersWithoutRenderer, ReportsTheMissingRenderSystem) {
    snoot::Engine engine;
    snoot::SkeletonData dog;
    dog.character = "dog";
    dog.skins = {{"red", kRed, kRed, kRed, ""}};
    Render::CaptureReport report = Render::RenderSkins(engine, dog, {"red"}, "/nonexistent");
    EXPECT_FALSE(report.Ok());
    EXPECT_NE(report.error.find("render system"), std::string::npos);
}

}  // namespace
}  // namespace RenderTest
