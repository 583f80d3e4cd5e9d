// One fixed step of 200 dynamic boxes piling on a static floor through the whole component path — Rigidbody
// and BoxCollider on scene objects, poses pushed and written back, messages delivered to a listener on every
// box — against the same scene in bare Box2D. Each scene lives 120 steps and is rebuilt outside the timing.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include <snoot/engine.h>
#include <snoot/physics.h>
#include <snoot/physics_system.h>

namespace {

constexpr float kDt = 0.02f;
constexpr int kColumns = 10, kRows = 20, kStepsPerScene = 120;

// Lays out ten boxes to a row. Box 0 sits at (-5.4, 0.6), box 10 opens the shifted row 1 at (-5.1,
// 1.7), and box 199 ends at (5.7, 21.5). Boxes 1 m across therefore start 0.2 m apart sideways and
// 0.1 m apart vertically, with no overlap to resolve on the first step.
snoot::Vec2 BoxPosition(int i) {
    int row = i / kColumns, column = i % kColumns;
    return {column * 1.2f - 5.4f + (row % 2) * 0.3f, 0.6f + row * 1.1f};
}

// Gives each box a receiver with real work in it, so that message delivery is part of the timed
// step.
struct Listener : snoot::Component {
    SNOOT_COMPONENT("Bench.Listener")
  public:
    int hits = 0;
    void OnCollisionEnter(const snoot::Collision&) override { ++hits; }
};

struct ComponentScene {
    snoot::Engine engine;
    snoot::PhysicsSystem* physics;
    ComponentScene() {
        physics = engine.AddSystem(std::make_unique<snoot::PhysicsSystem>());
        auto& scene = engine.GetScene();
        snoot::GameObject* floor = scene.CreateObject("Floor");
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        // SetSize takes the full extents and SetAsBox in BareScene takes half of them, so both
        // floors are 40 by 1 with their top at y = 0. This object gets no Rigidbody, unlike the
        // boxes.
        floor->AddComponent<snoot::BoxCollider>()->SetSize({40, 1, 1});
        for (int i = 0; i < kColumns * kRows; ++i) {
            snoot::GameObject* box = scene.CreateObject("Box");
            snoot::Vec2 p = BoxPosition(i);
            box->GetTransform().SetPosition({p.x, p.y, 0});
            box->AddComponent<snoot::Rigidbody>();
            box->AddComponent<snoot::BoxCollider>();
            box->AddComponent<Listener>();
        }
    }
    // Steps the physics system directly instead of running a whole engine frame, so the other work
    // of a frame stays out of the figure.
    void Step() { physics->FixedStep(engine, kDt); }
};

struct BareScene {
    b2World world{b2Vec2(0.0f, -9.81f)};
    BareScene() {
        b2BodyDef floorDef;
        floorDef.position.Set(0.0f, -0.5f);
        b2PolygonShape floorBox;
        floorBox.SetAsBox(20.0f, 0.5f);
        world.CreateBody(&floorDef)->CreateFixture(&floorBox, 0.0f);
        for (int i = 0; i < kColumns * kRows; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            snoot::Vec2 p = BoxPosition(i);
            def.position.Set(p.x, p.y);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            b2FixtureDef fixture;
            fixture.shape = &box;
            // Over an area of 1 square metre this gives each box a mass of 1 kg.
            fixture.density = 1.0f;
            fixture.friction = 0.6f;
            world.CreateBody(&def)->CreateFixture(&fixture);
        }
    }
    void Step() { world.Step(kDt, 8, 3); }
};

template <class Scene>
void StepScene(benchmark::State& state) {
    std::unique_ptr<Scene> scene;
    // Starting at the limit makes the first iteration build the scene, through the same untimed
    // branch as every later rebuild.
    int steps = kStepsPerScene;
    for (auto _ : state) {
        if (steps == kStepsPerScene) {
            state.PauseTiming();
            // The old scene is destroyed before the new one is built; assignment alone would keep
            // both alive during construction.
            scene.reset();
            scene = std::make_unique<Scene>();
            steps = 0;
            state.ResumeTiming();
        }
        scene->Step();
        ++steps;
    }
}

void BM_PhysicsStep200BoxesBareBox2D(benchmark::State& s) {
    StepScene<BareScene>(s);
}
void BM_PhysicsStep200BoxesThroughComponents(benchmark::State& s) {
    StepScene<ComponentScene>(s);
}
BENCHMARK(BM_PhysicsStep200BoxesBareBox2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep200BoxesThroughComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
