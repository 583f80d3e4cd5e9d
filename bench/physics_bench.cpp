// One physics step of 200 dynamic boxes dropping into a pile on a static floor, through the engine's world
// and through bare Box2D with the same scene, to measure what the adapter adds (events, filtering, trigger
// pass). Each scene lives for 120 steps (2.4 s: the boxes fall, collide and settle) and is then rebuilt
// outside the timing, so every figure averages the same mix of busy and calm steps.
#include "physics/physics_world.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace {

using snoot::BodyId;
using snoot::BodyType;
using snoot::Pose;
using snoot::Vec2;

constexpr float kDt = 0.02f;
constexpr int kColumns = 10, kRows = 20;
constexpr int kStepsPerScene = 120;

// Box centres: columns 1.2 m apart, rows 1.1 m apart, every other row shifted so the stacks interlock.
Vec2 BoxPosition(int i) {
    int row = i / kColumns, column = i % kColumns;
    return {column * 1.2f - 5.4f + (row % 2) * 0.3f, 0.6f + row * 1.1f};
}

class BareScene {
  public:
    BareScene() : _world(b2Vec2(0.0f, -9.81f)) {
        b2BodyDef floorDef;
        floorDef.position.Set(0.0f, -0.5f);
        b2PolygonShape floorBox;
        floorBox.SetAsBox(20.0f, 0.5f);
        _world.CreateBody(&floorDef)->CreateFixture(&floorBox, 0.0f);
        for (int i = 0; i < kColumns * kRows; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            Vec2 p = BoxPosition(i);
            def.position.Set(p.x, p.y);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.density = 1.0f;  // 1 kg, as in the engine scene
            fixture.friction = 0.6f;
            _world.CreateBody(&def)->CreateFixture(&fixture);
        }
    }
    void Step() { _world.Step(kDt, 8, 3); }

  private:
    b2World _world;
};

class EngineScene {
  public:
    EngineScene() {
        BodyId floor = _world.CreateBody({.type = BodyType::Static, .pose = {{0.0f, -0.5f}, 0.0f}});
        _world.CreateBox(floor, {.size = {40.0f, 1.0f}});
        for (int i = 0; i < kColumns * kRows; ++i) {
            BodyId body = _world.CreateBody({.pose = {BoxPosition(i), 0.0f}, .mass = 1.0f});
            _world.CreateBox(body, {.size = {1.0f, 1.0f}, .friction = 0.6f});
            _bodies.push_back(body);
        }
    }
    void Step() {
        _world.Step(kDt);
        _world.PullEvents(_events);
        benchmark::DoNotOptimize(_events.collisionEnters.data());
    }
    // What the scene layer does around every step: push every pose (unchanged here), read every pose back.
    void SyncedStep() {
        for (size_t i = 0; i < _poses.size(); ++i) _world.SetPose(_bodies[i], _poses[i]);
        Step();
        _poses.resize(_bodies.size());
        for (size_t i = 0; i < _bodies.size(); ++i) _poses[i] = *_world.GetPose(_bodies[i]);
    }

  private:
    snoot::internal::PhysicsWorld _world;
    snoot::PhysicsEvents _events;
    std::vector<BodyId> _bodies;
    std::vector<Pose> _poses;
};

template <class Scene, class StepFn>
void RunPile(benchmark::State& state, StepFn step) {
    auto scene = std::make_unique<Scene>();
    int steps = 0;
    for (auto _ : state) {
        if (steps == kStepsPerScene) {
            state.PauseTiming();
            scene = std::make_unique<Scene>();
            steps = 0;
            state.ResumeTiming();
        }
        step(*scene);
        ++steps;
    }
    state.SetItemsProcessed(state.iterations());  // steps
}

void BM_PileStep_BareBox2D(benchmark::State& state) {
    RunPile<BareScene>(state, [](BareScene& s) { s.Step(); });
}
void BM_PileStep_EngineWorld(benchmark::State& state) {
    RunPile<EngineScene>(state, [](EngineScene& s) { s.Step(); });
}
void BM_PileStep_EngineWorldWithPoseSync(benchmark::State& state) {
    RunPile<EngineScene>(state, [](EngineScene& s) { s.SyncedStep(); });
}

BENCHMARK(BM_PileStep_BareBox2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PileStep_EngineWorld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PileStep_EngineWorldWithPoseSync)->Unit(benchmark::kMicrosecond);

}  // namespace
