#include "game/render/compared_frames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <snoot/drawn_poses.h>
#include <snoot/physics_system.h>
#include <snoot/render.h>
#include <snoot/ui.h>

#include "game/boot.h"
#include "game/level/levels_controller.h"

namespace {
constexpr double kFrame = 1.0 / 60;
}

ComparedFrames::ComparedFrames(std::unique_ptr<snoot::Renderer> drawn, std::unique_ptr<snoot::Renderer> ref)
    : reference(std::move(ref)) {
    if (drawn)
        rs = engine.AddSystem(std::make_unique<snoot::RenderSystem>(std::move(drawn), kWidth, kHeight));
    stream->AddListener([this](const nlohmann::ordered_json& e) {
        if (e["event"] == "screen") screen = e["name"].get<std::string>();
    });
}

void ComparedFrames::Run(int frames, std::optional<snoot::ScriptPlayer>* player) {
    for (int f = 0; f < frames; ++f) {
        if (player && *player) (*player)->Apply(engine, nullptr);
        engine.Frame(kFrame);
        if (f % 7 == 0) Compare();
    }
}

void ComparedFrames::Compare() {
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
    ASSERT_TRUE(reference->Render(list, kWidth, kHeight, clear, &error)) << error;
    snoot::Image expected = reference->ReadPixels(&error);
    ASSERT_EQ(drawn.pixels.size(), expected.pixels.size());
    // Rasters blitted run-length encoded and plain round a level or two apart, and a text drawn with its
    // rim five times over adds those up; a part left stale or drawn wrong, or a raster read from the wrong
    // place of an atlas page, is off by far more, over many pixels. A lone anti-aliased edge pixel where a
    // part was cut may differ more.
    int wrong = 0;
    for (size_t p = 0; p < drawn.pixels.size(); ++p)
        wrong += std::abs(int(drawn.pixels[p]) - int(expected.pixels[p])) > 8;
    EXPECT_LE(wrong, allowedWrong) << "on " << screen << ", comparison " << compared;
    ++compared;
}

void ComparedFrames::PlayShippedScreens() {
    ASSERT_TRUE(rs && reference);
    std::string error;
    const snoot::Template* main = LoadMainScene(&error);
    ASSERT_TRUE(main) << error;
    engine.GetScene().Load(*main);
    Run(150);
    ASSERT_EQ(screen, "MainCanvas");
    snoot::UiButton* shop = snoot::FindButton(engine, "ShopButton", 1);
    ASSERT_TRUE(shop && shop->Click());
    Run(90);

    // Many mechanisms, moving and dying, played with its own recorded win: found by its file, wherever the
    // list (kept in order of difficulty) holds it.
    const std::string levelFile = "levels/level17.json";
    const auto& levels = Level::LevelsController::Instance()->Levels();
    int level = -1;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] && levels[i]->Name() == levelFile) level = static_cast<int>(i);
    ASSERT_GE(level, 0) << levelFile << " is not in the level list";
    ASSERT_TRUE(Game::StartLevel(level));
    for (int f = 0; f < 300 && screen != Game::kGameplayScreen; ++f) engine.Frame(kFrame);
    ASSERT_EQ(screen, Game::kGameplayScreen);
    char file[96];
    std::snprintf(file, sizeof file, "%s/content/solutions/level17.win.txt", SNOOT_SOURCE_DIR);
    auto script = snoot::LoadScript(file, &error);
    ASSERT_TRUE(script) << error;
    std::optional<snoot::ScriptPlayer> player;
    player.emplace(std::move(*script), engine.GetTime().time);
    Run(360, &player);
}
