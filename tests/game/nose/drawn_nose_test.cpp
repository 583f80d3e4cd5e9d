// What a 60 Hz (and a 144 Hz) display shows of the nose in the first shipped level, frame by frame through
// the real draw list: with the stick held the tip is somewhere new in every frame of a stretch, though
// physics steps only 50 times a second, and the trail never pokes out in front of it.
#include <gtest/gtest.h>

#include <cstdio>

#include <snoot/drawn_poses.h>
#include <snoot/physics_system.h>
#include <snoot/picture.h>
#include <snoot/render.h>
#include <snoot/render_system.h>

#include "game/nose/nose_move.h"
#include "game/shipped_game.h"

namespace {

class DrawnNose : public ::testing::TestWithParam<int>, protected ShippedGame {
  protected:
    // The frame position of the tip's picture and the end of the trail, in a draw list.
    struct Shown {
        snoot::Vec2 tip{}, trailEnd{};
        bool trail = false;
    };
    Shown Find(const snoot::DrawList& list, const snoot::Picture* tip, snoot::Color trail) {
        Shown s;
        for (const auto& c : list.Commands()) {
            if (c.kind == snoot::DrawList::Kind::Picture && list.PictureAt(c.index).picture == tip) {
                const snoot::PictureItem& item = list.PictureAt(c.index);
                s.tip = item.transform.Apply(tip->Pivot());
            }
            if (c.kind == snoot::DrawList::Kind::Polyline && list.PolylineAt(c.index).color == trail) {
                auto points = list.PointsOf(list.PolylineAt(c.index));
                s.trailEnd = points.back();
                s.trail = true;
            }
        }
        return s;
    }
};

TEST_P(DrawnNose, EveryFrameOfAStretchShowsTheTipMovingWithTheTrailBehindIt) {
    const int rate = GetParam(), frames = rate * 10;
    std::string error;
    ASSERT_TRUE(StartLevel(0, &error)) << error;
    Level::NoseMove* nose = engine.GetScene().FindFirstObjectOfType<Level::NoseMove>();
    ASSERT_NE(nose, nullptr);
    snoot::Transform* model = nose->GetTransform().Find("Model");
    snoot::Transform* line = nose->GetTransform().Find("Line");
    ASSERT_TRUE(model && line);
    const snoot::Picture* tip = model->GetGameObject().GetComponent<snoot::SpriteRenderer>()->sprite.asset;
    const snoot::Color trail = line->GetGameObject().GetComponent<snoot::LineRenderer>()->color;
    ASSERT_NE(tip, nullptr);

    auto renderer = snoot::Renderer::CreateHeadless(&error);
    ASSERT_TRUE(renderer) << error;
    snoot::RenderSystem drawing(std::move(renderer), 540, 960);
    auto* physics = engine.GetSystem<snoot::PhysicsSystem>();
    snoot::DrawList drawnList, stepList;
    snoot::DrawnPoses poses;
    // The frame as drawn, and as it was drawn straight from the last step.
    auto frame = [&] {
        physics->GetDrawnPoses(engine.StepFraction(), poses);
        drawing.BuildDrawList(engine.GetScene(), snoot::Camera::Main(), 540, 960, false, drawnList, &poses);
        drawing.BuildDrawList(engine.GetScene(), snoot::Camera::Main(), 540, 960, false, stepList);
        return std::pair{Find(drawnList, tip, trail), Find(stepList, tip, trail)};
    };

    // Ten seconds with the stick held: stretches, contacts, walks back and new stretches.
    input->SetScriptStick(snoot::Vec2{0.2f, 0.98f});
    int steering = 0, drawnStill = 0, stepStill = 0, heldDrawnStill = 0, heldStepStill = 0, trailAhead = 0;
    auto [lastDrawn, lastStep] = frame();
    for (int i = 0; i < frames; ++i) {
        engine.Frame(1.0 / rate);
        auto [drawn, step] = frame();
        bool still = drawn.tip == lastDrawn.tip, wasStill = step.tip == lastStep.tip;
        heldDrawnStill += still;
        heldStepStill += wasStill;
        // Steering: past the start poses and not walking back, over the last two steps too.
        if (!nose->NoseReturned() && nose->StartNosePoseIterations() == 3 && i > 0) {
            ++steering;
            drawnStill += still;
            stepStill += wasStill;
            // The trail may end behind the tip (under its picture), never out in front of it.
            snoot::Vec2 heading = drawn.tip - lastDrawn.tip;
            if (drawn.trail &&
                snoot::Vec2::Dot(drawn.trailEnd - drawn.tip, heading) > 0.25f * heading.Length())
                ++trailAhead;
        }
        lastDrawn = drawn;
        lastStep = step;
    }
    EXPECT_GT(steering, frames / 6);
    EXPECT_GT(stepStill, steering / 10) << "drawn straight from the steps, the tip stops in some frames";
    EXPECT_EQ(drawnStill, 0) << "of " << steering << " frames of steering";
    EXPECT_EQ(trailAhead, 0) << "frames whose trail pokes out in front of the tip";
    std::printf(
        "10 s of level 1 at %d Hz, stick held: the tip stands still in %d of %d frames (%d of %d steering) "
        "drawn between steps; %d (%d) drawn straight from the last step\n",
        rate, heldDrawnStill, frames, drawnStill, steering, heldStepStill, stepStill);
}

INSTANTIATE_TEST_SUITE_P(DisplayRates, DrawnNose, ::testing::Values(60, 144));

}  // namespace
