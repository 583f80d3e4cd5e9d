// Every recorded solution played twice, headless as `--events` runs are, and with every frame laid out for
// the screen as a 60 Hz window does (moving bodies between their physics steps): the two runs decide the
// same, event for event.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <snoot/drawn_poses.h>
#include <snoot/physics_system.h>
#include <snoot/render.h>
#include <snoot/render_system.h>

#include "game/shipped_game.h"

namespace {

// Builds each frame's draw list from the poses a window would draw.
class LayOutEveryFrame final : public snoot::System {
  public:
    explicit LayOutEveryFrame(std::unique_ptr<snoot::Renderer> renderer)
        : _drawing(std::move(renderer), 540, 960) {}
    void Render(snoot::Engine& engine) override {
        if (auto* physics = engine.GetSystem<snoot::PhysicsSystem>())
            physics->GetDrawnPoses(engine.StepFraction(), _poses);
        _drawing.BuildDrawList(engine.GetScene(), snoot::Camera::Main(), 540, 960, true, _list, &_poses);
        laidOut += _poses.Empty() ? 0 : 1;
    }
    int laidOut = 0;  // frames that drew some body between steps

  private:
    snoot::RenderSystem _drawing;
    snoot::DrawList _list;
    snoot::DrawnPoses _poses;
};

std::vector<std::string> Solutions() {
    std::vector<std::string> names;
    for (auto& f : std::filesystem::directory_iterator(std::string(SNOOT_SOURCE_DIR) + "/content/solutions"))
        if (f.path().extension() == ".txt") names.push_back(f.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct SolutionRun : ShippedGame {
    int laidOut = -1;
    void Play(const std::string& solution, bool layOut) {
        std::string error;
        if (layOut) {
            auto renderer = snoot::Renderer::CreateHeadless(&error);
            ASSERT_TRUE(renderer) << error;
            _layOut = engine.AddSystem(std::make_unique<LayOutEveryFrame>(std::move(renderer)));
        }
        int level = std::stoi(solution.substr(5, 2));  // levelNN.win
        ASSERT_TRUE(StartLevel(level, &error)) << error;
        std::string file = std::string(SNOOT_SOURCE_DIR) + "/content/solutions/" + solution + ".txt";
        ASSERT_TRUE(PlayScript(file, 6, &error)) << error;
        if (_layOut) laidOut = _layOut->laidOut;
    }

  private:
    LayOutEveryFrame* _layOut = nullptr;
};

class DrawingDecidesNothing : public ::testing::TestWithParam<std::string> {};

TEST_P(DrawingDecidesNothing, TheSolutionPlaysTheSameWhetherFramesAreDrawnOrNot) {
    std::vector<nlohmann::ordered_json> headless;
    {
        SolutionRun run;
        ASSERT_NO_FATAL_FAILURE(run.Play(GetParam(), false));
        headless = run.events;
    }
    SolutionRun drawn;
    ASSERT_NO_FATAL_FAILURE(drawn.Play(GetParam(), true));
    EXPECT_GT(drawn.laidOut, 0) << "no frame drew a body between steps";
    ASSERT_EQ(drawn.events.size(), headless.size());
    for (size_t i = 0; i < headless.size(); ++i) ASSERT_EQ(drawn.events[i], headless[i]) << "event " << i;
}

INSTANTIATE_TEST_SUITE_P(Solutions, DrawingDecidesNothing, ::testing::ValuesIn(Solutions()),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

}  // namespace
