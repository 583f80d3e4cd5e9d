// A test level played as the game plays it: the level-flow tests' world (the shipped main scene, with its
// controllers, screens, joystick, world camera and physics), and a level template read from
// tests/fixtures/levels/ by the content loader. Play() starts the level through the level progression as the
// Play button does and returns once the gameplay screen shows; the stick is then driven through the input
// system, as a script would.
//
// The fixture levels use the game's own prefabs: the loader reads them from a scratch copy of content/ with
// the fixtures under levels/ (content paths are relative to one root).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <snoot/content.h>
#include <snoot/engine.h>
#include <snoot/math.h>
#include <snoot/physics.h>
#include <snoot/physics_system.h>

#include "game/level/flow_fixture.h"
#include "game/nose/object_type_info.h"

namespace NoseTest {

class LevelWorld {
  public:
    static constexpr double kFrame = FlowTest::FlowWorld::kFrame;

    explicit LevelWorld(FlowTest::Options options = {});

    // The level file (under tests/fixtures/levels/) as a template; fails the test when it does not load.
    const snoot::Template& LevelTemplate(const std::string& file);
    // A prefab of the game (under content/templates/).
    const snoot::Template& Prefab(const std::string& file);
    // Starts the level as the Play button would and runs until the gameplay screen shows.
    snoot::GameObject& Play(const std::string& file);

    void Stick(snoot::Vec2 axes) { flow.input->SetScriptStick(axes); }
    void Release() { flow.input->SetScriptStick(std::nullopt); }
    void Run(double seconds) { flow.Run(seconds); }
    void Frame() { flow.Frame(); }
    // Runs a script ("stick H V" / "release" lines, times from now) through the engine's script player.
    void RunScript(const std::string& text, double seconds);
    // Runs frames until `done` holds or `seconds` have passed; true when it held.
    template <class F>
    bool RunUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // An object of the level by its path below the level root ("Dog/NoseAnchor/Nose").
    snoot::GameObject& At(const std::string& path);
    template <class T>
    T& Get(const std::string& path) {
        T* c = At(path).GetComponent<T>();
        if (!c) throw std::runtime_error(path + " has no " + std::string(T::kTypeName));
        return *c;
    }

    // A new object with a box volume, the given tag and (when given) an ObjectTypeInfo, far from the level,
    // for handing contacts to a component directly.
    snoot::BoxCollider& Thing(const std::string& tag, std::optional<Level::ObjectType> type = std::nullopt);

    // The win flags of every end-of-level broadcast so far.
    std::vector<bool> Ends() const;
    std::vector<std::string> Sounds() const { return flow.Sounds(); }
    int CountSound(const std::string& clip) const;

    FlowTest::FlowWorld flow;
    snoot::PhysicsSystem* physics = nullptr;
    snoot::TypeRegistry registry;
    std::unique_ptr<snoot::ContentLibrary> library;
    snoot::GameObject* level = nullptr;
};

// The scratch content folder shared by every test of this run.
const std::string& ScratchContentRoot();

}  // namespace NoseTest
