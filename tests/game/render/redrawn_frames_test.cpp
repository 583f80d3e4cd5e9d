// The shipped screens drawn frame after frame over the kept last frame (only what changed redrawn, covers
// skipping what lies beneath them) come out as the same frames drawn whole: the main menu with its pulsing
// button, the skins shop over it, and a busy level played by its winning script.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <snoot/drawn_poses.h>
#include <snoot/physics_system.h>
#include <snoot/render.h>
#include <snoot/render_system.h>
#include <snoot/renderer.h>
#include <snoot/script.h>
#include <snoot/ui.h>

#include "game/boot.h"
#include "game/shipped_game.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kWidth = 540, kHeight = 960;

struct RedrawnFrames : ShippedGame {
    snoot::RenderSystem* rs = nullptr;
    std::unique_ptr<snoot::Renderer> whole;
    std::string screen;
    int compared = 0;

    RedrawnFrames() {
        std::string error;
        auto renderer = snoot::Renderer::CreateHeadless(&error);
        if (renderer)
            rs =
                engine.AddSystem(std::make_unique<snoot::RenderSystem>(std::move(renderer), kWidth, kHeight));
        snoot::RendererOptions options;
        options.redrawOnlyChanges = false;
        whole = snoot::Renderer::CreateHeadless(&error, options);
        stream->AddListener([this](const nlohmann::ordered_json& e) {
            if (e["event"] == "screen") screen = e["name"].get<std::string>();
        });
    }

    // Runs `frames` frames, comparing every seventh with the same frame drawn whole.
    void Run(int frames, std::optional<snoot::ScriptPlayer>* player = nullptr) {
        for (int f = 0; f < frames; ++f) {
            if (player && *player) (*player)->Apply(engine, nullptr);
            engine.Frame(kFrame);
            if (f % 7 == 0) Compare();
        }
    }

    void Compare() {
        std::string error;
        snoot::Image drawn = rs->GetRenderer().ReadPixels(&error);
        ASSERT_FALSE(drawn.pixels.empty()) << error;
        snoot::DrawList list;
        snoot::Camera* cam = snoot::Camera::Main();
        // Moving bodies where this frame drew them, between their last two physics steps.
        snoot::DrawnPoses poses;
        if (auto* physics = engine.GetSystem<snoot::PhysicsSystem>())
            physics->GetDrawnPoses(engine.StepFraction(), poses);
        rs->BuildDrawList(engine.GetScene(), cam, kWidth, kHeight, true, list, &poses);
        snoot::Color clear = cam ? cam->background : snoot::Color{0.1f, 0.1f, 0.12f, 1};
        ASSERT_TRUE(whole->Render(list, kWidth, kHeight, clear, &error)) << error;
        snoot::Image expected = whole->ReadPixels(&error);
        ASSERT_EQ(drawn.pixels.size(), expected.pixels.size());
        // Rasters blitted run-length encoded and plain round a level or two apart, and a text drawn with its
        // rim five times over adds those up; a part left stale or drawn wrong is off by far more, over many
        // pixels. A lone anti-aliased edge pixel where a part was cut may differ more.
        int wrong = 0;
        for (size_t p = 0; p < drawn.pixels.size(); ++p)
            wrong += std::abs(int(drawn.pixels[p]) - int(expected.pixels[p])) > 8;
        EXPECT_LE(wrong, 4) << "on " << screen << ", comparison " << compared;
        ++compared;
    }
};

TEST(RedrawnFrames, ShippedScreensDrawnInPartsEqualThemDrawnWhole) {
    RedrawnFrames game;
    ASSERT_TRUE(game.rs && game.whole);
    std::string error;
    const snoot::Template* main = game.LoadMainScene(&error);
    ASSERT_TRUE(main) << error;
    game.engine.GetScene().Load(*main);
    game.Run(150);
    ASSERT_EQ(game.screen, "MainCanvas");
    snoot::UiButton* shop = snoot::FindButton(game.engine, "ShopButton", 1);
    ASSERT_TRUE(shop && shop->Click());
    game.Run(90);

    const int level = 17;  // many mechanisms, moving and dying
    ASSERT_TRUE(Game::StartLevel(level));
    for (int f = 0; f < 300 && game.screen != Game::kGameplayScreen; ++f) game.engine.Frame(kFrame);
    ASSERT_EQ(game.screen, Game::kGameplayScreen);
    char file[96];
    std::snprintf(file, sizeof file, "%s/content/solutions/level%02d.win.txt", SNOOT_SOURCE_DIR, level);
    auto script = snoot::LoadScript(file, &error);
    ASSERT_TRUE(script) << error;
    std::optional<snoot::ScriptPlayer> player;
    player.emplace(std::move(*script), game.engine.GetTime().time);
    game.Run(360, &player);
    EXPECT_GT(game.rs->GetRenderer().Stats().partialFrames, 100u) << "the frames were not drawn in parts";
}

}  // namespace
