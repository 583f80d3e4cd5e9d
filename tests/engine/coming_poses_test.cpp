// A character's coming poses are rasterised right after a frame is drawn, so the frames that show them find
// them ready, and they draw exactly the pixels the poses made as they show would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <snoot/character_art.h>
#include <snoot/engine.h>
#include <snoot/picture.h>
#include <snoot/render.h>
#include <snoot/render_system.h>
#include <snoot/skeleton.h>

using namespace snoot;

namespace {

struct Drawn {
    std::vector<Image> frames;
    std::vector<uint64_t> rasters;  // picture rasterisations so far, after each frame
};

// A dog idling in front of the camera for `frames` frames at 60 Hz, every frame drawn.
Drawn DrawIdlingDog(int posesAhead, int frames) {
    Engine engine;
    engine.GetLog().SetConsole(false);
    std::string err;
    auto renderer = Renderer::CreateHeadless(&err);
    EXPECT_TRUE(renderer) << err;
    Drawn out;
    if (!renderer) return out;
    auto* rs = engine.AddSystem(std::make_unique<RenderSystem>(std::move(renderer), 270, 480));
    rs->posesAheadPerFrame = posesAhead;
    GameObject* c = engine.GetScene().CreateObject("Cam");
    c->SetTag("MainCamera");
    c->GetTransform().SetPosition({0, 0, -5});
    c->AddComponent<Camera>()->background = {0.2f, 0.3f, 0.4f, 1};
    // A stand-in artist whose every bob pose is its own picture: a block that rises and sinks.
    engine.Characters().Register("dog", [](const SkinPalette&, const CharacterPose& pose) {
        float lift = 0.1f * static_cast<float>(pose.bob % 4);
        return Picture::Vector({2, 2}, {1, 2},
                               {Shape::Rect({0.5f, lift}, {1, 1.5f}).Fill(Color{0.9f, 0.6f, 0.3f, 1})});
    });
    SkeletonData data;
    data.character = "dog";
    data.animations = {"idle"};
    GameObject* dog = engine.GetScene().CreateObject("Dog");
    auto* character = dog->AddComponent<SkeletonAnimation>();
    character->skeletonData.asset = &data;
    character->SetAnimation(0, "idle", true);
    for (int f = 0; f < frames; ++f) {
        engine.Frame(1.0 / 60);
        out.frames.push_back(rs->GetRenderer().ReadPixels(&err));
        out.rasters.push_back(rs->GetRenderer().Stats().pictureRasterisations);
    }
    engine.Shutdown();
    return out;
}

TEST(ComingPoses, ABobCycleIsReadyAfterItsFirstFrameAndDrawsTheSamePixels) {
    constexpr int kFrames = 45;  // longer than a bob cycle
    Drawn plain = DrawIdlingDog(0, kFrames), ahead = DrawIdlingDog(8, kFrames);
    ASSERT_EQ(plain.frames.size(), size_t(kFrames));
    ASSERT_EQ(ahead.frames.size(), size_t(kFrames));
    // Without looking ahead each new pose is rasterised by the frame that shows it.
    EXPECT_GE(plain.rasters.back() - plain.rasters.front(), 5u);
    // Looking ahead, the whole cycle is made with the first frame; no later frame makes anything.
    EXPECT_EQ(ahead.rasters.back(), ahead.rasters.front());
    EXPECT_EQ(ahead.rasters.back(), plain.rasters.back());
    for (int f = 0; f < kFrames; ++f) {
        ASSERT_FALSE(plain.frames[f].pixels.empty());
        EXPECT_TRUE(plain.frames[f].pixels == ahead.frames[f].pixels) << "frame " << f;
    }
}

}  // namespace
