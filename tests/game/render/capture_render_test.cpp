// Captures of the model render units: one PNG per unit named by its key, in registration order; the first
// failure stops the capture and is reported as an error, never as success.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <snoot/image.h>
#include <snoot/log.h>

#include "game/render/render_file.h"
#include "render_fixture.h"

namespace RenderTest {
namespace {

namespace fs = std::filesystem;

// A capture is judged from three sides that have to agree: the report CaptureRender returns, the
// errors in the engine's log and the PNG files found on disk. The manager is pointed at a
// temporary folder before units are registered, so the listing of that folder shows exactly what a
// capture left behind. A capture that succeeds leaves a file for each unit and, with no unit at
// all, is still a success.
class Capture : public RenderScene {
  protected:
    TempFolder folder;
    // The base set-up goes first because manager is used straight after it.
    void SetUp() override {
        RenderScene::SetUp();
        manager->SetRenderDirectory(folder.Path().string() + "/");
    }
    std::vector<std::string> FilesThere() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to be comparable with
        // a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Capture, WithNoUnitWritesNothing) {
    snoot::LogCapture log(engine.GetLog());
    Render::CaptureReport report = manager->CaptureRender();
    EXPECT_TRUE(report.Ok()) << report.error;
    EXPECT_TRUE(report.files.empty());
    EXPECT_TRUE(FilesThere().empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Capture, EachUnitIsWrittenToItsKeyWithThePngExtension) {
    Register("hero", "red", false, {40, 24});
    Register("villain", "blue");
    Render::CaptureReport report = manager->CaptureRender();
    ASSERT_TRUE(report.Ok()) << report.error;
    EXPECT_EQ(FilesThere(), (std::vector<std::string>{"hero.png", "villain.png"}));
    // The report holds full paths in registration order, while FilesThere holds sorted bare names.
    // Hero comes before villain in both orders.
    EXPECT_EQ(report.files, (std::vector<std::string>{(folder.Path() / "hero.png").string(),
                                                      (folder.Path() / "villain.png").string()}));

    std::string error;
    snoot::Image hero = snoot::ReadPng((folder.Path() / "hero.png").string(), &error);
    ASSERT_FALSE(hero.Empty()) << error;
    // The size given to Register is not square, so a width and height exchanged on the way to the
    // file would show here.
    EXPECT_EQ(hero.width, 40);
    EXPECT_EQ(hero.height, 24);
    EXPECT_GT(CountNear(hero, kRed), 10);
    EXPECT_EQ(CountNear(hero, kBlue), 0);
    snoot::Image villain = snoot::ReadPng((folder.Path() / "villain.png").string(), &error);
    EXPECT_GT(CountNear(villain, kBlue), 10);
}

TEST_F(Capture, ACaptureRendersTheUnitOnceMore) {
    snoot::Ref<Render::RenderUnit> unit = Register("fresh", "red");
    Frames(1);
    // Changed after the last frame: the capture shows the model as it is now.
    unit->RenderModel()->GetComponent<snoot::SkeletonAnimation>()->SetSkin("blue");
    // No frame runs between the skin change and the capture, so blue can only come from a render
    // made by the capture itself. A picture kept from the last frame would be red.
    ASSERT_TRUE(manager->CaptureRender().Ok());
    std::string error;
    snoot::Image picture = snoot::ReadPng((folder.Path() / "fresh.png").string(), &error);
    EXPECT_GT(CountNear(picture, kBlue), 10);
    EXPECT_EQ(CountNear(picture, kRed), 0);
}

TEST_F(Capture, ASwitchedOffUnitIsWrittenWithItsKeptPicture) {
    Register("once", "red", true);
    // A render-once unit is switched off after two frames, so after three the capture meets an
    // inactive unit and has to write the texture as it stands.
    Frames(3);
    ASSERT_TRUE(manager->CaptureRender().Ok());
    std::string error;
    snoot::Image picture = snoot::ReadPng((folder.Path() / "once.png").string(), &error);
    EXPECT_GT(CountNear(picture, kRed), 10) << "not an empty frame";
}

TEST_F(Capture, ReplacesAnOldFile) {
    Register("again", "red");
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the capture starts. It is no PNG, so the read below succeeds only if the file was replaced.
    std::ofstream(folder.Path() / "again.png") << "old";
    ASSERT_TRUE(manager->CaptureRender().Ok());
    std::string error;
    EXPECT_FALSE(snoot::ReadPng((folder.Path() / "again.png").string(), &error).Empty()) << error;
}

TEST_F(Capture, AMissingOrUnwritableRenderFolderFailsAndIsReported) {
    Register("first");
    Register("second");
    std::ofstream(folder.Path() / "plain_file") << "not a folder";
    // The first target does not exist, and the second uses a plain file as if it were a folder.
    // Both fail at the first registered unit, which is why the report lists no file.
    const std::string folders[] = {(folder.Path() / "Data" / "Render").string() + "/",
                                   (folder.Path() / "plain_file").string() + "/"};
    for (const std::string& target : folders) {
        SCOPED_TRACE(target);
        // A fresh log capture in each round keeps the count of exactly one error from including
        // the previous target's.
        snoot::LogCapture log(engine.GetLog());
        manager->SetRenderDirectory(target);
        Render::CaptureReport report = manager->CaptureRender();
        EXPECT_FALSE(report.Ok());
        EXPECT_TRUE(report.files.empty()) << "the units after the failure are not captured";
        EXPECT_NE(report.error.find(Render::RenderFilePath(target, "first")), std::string::npos)
            << report.error;
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0], report.error);
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "Data")) << "the capture creates no folder";
    EXPECT_EQ(FilesThere(), (std::vector<std::string>{"plain_file"}));
}

TEST_F(Capture, AUnitThatLostItsNameOrCameraStopsTheCaptureThere) {
    struct Case {
        const char* what;
        void (*breakIt)(Render::RenderUnit&);
    };
    // Both cases only change a name: the unit and its camera still exist, yet the capture must not
    // go past them.
    const Case cases[] = {
        {"renamed", [](Render::RenderUnit& u) { u.GetGameObject().SetName("someone else"); }},
        {"camera child renamed",
         [](Render::RenderUnit& u) { u.GetTransform().Find("Camera")->GetGameObject().SetName("Lens"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The keys are copied before the loop because unregistering takes keys out of the manager
        // while the loop runs.
        for (const std::string& key : std::vector<std::string>(manager->RegisteredKeys()))
            manager->UnRegisterModel(manager->GetModel(key).Get());
        Frames(1);
        // A before.png left from the previous case would make the file check below pass without a
        // capture.
        for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry.path());
        Register("before");
        snoot::Ref<Render::RenderUnit> broken = Register("broken");
        Register("after");
        c.breakIt(*broken);
        snoot::LogCapture log(engine.GetLog());

        Render::CaptureReport report = manager->CaptureRender();

        EXPECT_FALSE(report.Ok());
        EXPECT_NE(report.error.find("\"broken\""), std::string::npos) << report.error;
        // Files written before the failure stay: the unit ahead of the broken one has its picture,
        // the one behind it has none.
        EXPECT_EQ(FilesThere(), (std::vector<std::string>{"before.png"}));
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

TEST(RenderFile, KeysAndPaths) {
    TempFolder home;
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer getenv returned. The pointer
    // itself is later only tested for null, to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    const std::string folder = Render::DefaultRenderDirectory();
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(folder, (home.Path() / "snoot").string() + "/Data/Render/");
    EXPECT_FALSE(fs::exists(home.Path() / "snoot" / "Data")) << "naming the folder creates no render folder";

    EXPECT_EQ(Render::RenderFilePath("/data/Data/Render/", "dog"), "/data/Data/Render/dog.png");
    // A folder given without its closing slash leads to the same path.
    EXPECT_EQ(Render::RenderFilePath("/data/Data/Render", "dog"), "/data/Data/Render/dog.png");
    std::string why;
    EXPECT_TRUE(Render::IsValidRenderKey("skin_01 gold", &why));
    EXPECT_FALSE(Render::IsValidRenderKey("..", &why));
    EXPECT_NE(why.find(".."), std::string::npos);
}

}  // namespace
}  // namespace RenderTest
