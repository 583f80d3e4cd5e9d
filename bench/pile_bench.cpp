// Piles of boxes stepped through the whole engine — one Engine::Frame of one fixed step: the scene's hooks,
// poses pushed and written back, colliders kept in step, the world stepped, messages delivered — beside the
// same bodies in bare Box2D in the same run. Reported per body count (10, 100, 1000, 2000) for a settled pile
// (every box at rest on the floor, asleep: what costs nothing in Box2D should cost nothing here) and a moving
// one (every box falling freely, so every pose changes every step). The counter `vs_box2d` is the ratio of
// this run's engine time to bare Box2D's for the same scene.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include <snoot/engine.h>
#include <snoot/physics.h>
#include <snoot/physics_system.h>

namespace {

constexpr float kDt = 0.02f;
constexpr int kSettleSteps = 150;  // 3 s: boxes placed at rest fall asleep after half a second of it
constexpr int kMovingSteps = 100;  // 2 s of free fall, then the scene is made again outside the timing

// Settled: stacks ten boxes high, side by side on the floor, each box resting on the one below.
// Moving: the same places, high above nothing.
snoot::Vec2 BoxPosition(int i, bool moving) {
    int column = i / 10, row = i % 10;
    return {column * 1.05f - 100.0f, (moving ? 1000.0f : 0.5f) + row * 1.0f};
}

struct EngineScene {
    snoot::Engine engine;
    EngineScene(int bodies, bool moving) {
        engine.AddSystem(std::make_unique<snoot::PhysicsSystem>());
        auto& scene = engine.GetScene();
        if (!moving) {
            snoot::GameObject* floor = scene.CreateObject("Floor");
            floor->GetTransform().SetPosition({0, -0.5f, 0});
            floor->AddComponent<snoot::BoxCollider>()->SetSize({400, 1, 1});
        }
        for (int i = 0; i < bodies; ++i) {
            snoot::GameObject* box = scene.CreateObject("Box");
            snoot::Vec2 p = BoxPosition(i, moving);
            box->GetTransform().SetPosition({p.x, p.y, 0});
            box->AddComponent<snoot::Rigidbody>();
            box->AddComponent<snoot::BoxCollider>();
        }
    }
    void Step() { engine.Frame(kDt); }
};

struct BareScene {
    b2World world{b2Vec2(0.0f, -9.81f)};
    BareScene(int bodies, bool moving) {
        if (!moving) {
            b2BodyDef floorDef;
            floorDef.position.Set(0.0f, -0.5f);
            b2PolygonShape floorBox;
            floorBox.SetAsBox(200.0f, 0.5f);
            world.CreateBody(&floorDef)->CreateFixture(&floorBox, 0.0f);
        }
        for (int i = 0; i < bodies; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            snoot::Vec2 p = BoxPosition(i, moving);
            def.position.Set(p.x, p.y);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.density = 1.0f;  // 1 kg, as the engine's bodies
            fixture.friction = 0.6f;
            world.CreateBody(&def)->CreateFixture(&fixture);
        }
    }
    void Step() { world.Step(kDt, 8, 3); }
};

// Seconds per step of one scene kind, timed the same way for the engine and for Box2D.
template <class Scene>
double SecondsPerStep(int bodies, bool moving, int steps) {
    auto scene = std::make_unique<Scene>(bodies, moving);
    if (!moving)
        for (int i = 0; i < kSettleSteps; ++i) scene->Step();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) scene->Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / steps;
}

void Pile(benchmark::State& state, bool moving) {
    const int bodies = static_cast<int>(state.range(0));
    const int steps = moving ? kMovingSteps : 200;
    double engine = 0, bare = 0;
    for (auto _ : state) {
        double e = SecondsPerStep<EngineScene>(bodies, moving, steps);
        double b = SecondsPerStep<BareScene>(bodies, moving, steps);
        state.SetIterationTime(e * steps);
        engine += e;
        bare += b;
    }
    // An iteration is `steps` steps of a fresh scene; the counters are per step.
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = benchmark::Counter(engine / n * 1e6);
    state.counters["bare_us"] = benchmark::Counter(bare / n * 1e6);
    state.counters["vs_box2d"] = benchmark::Counter(bare > 0 ? engine / bare : 0);
}

void BM_PileSettled(benchmark::State& s) {
    Pile(s, false);
}
void BM_PileMoving(benchmark::State& s) {
    Pile(s, true);
}
// A few fresh scenes each: building and settling one costs far more than the steps timed on it.
BENCHMARK(BM_PileSettled)->Arg(10)->Arg(100)->Arg(1000)->Arg(2000)->Iterations(4)->UseManualTime();
BENCHMARK(BM_PileMoving)->Arg(10)->Arg(100)->Arg(1000)->Arg(2000)->Iterations(4)->UseManualTime();

}  // namespace
