// A small model render scene: a headless render system, the manager, a units parent far from the world, a
// unit template (RenderUnit on the root, a camera on the child "Camera") and dog models wearing test skins.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/image.h>
#include <snoot/render.h>
#include <snoot/render_system.h>

#include <snoot/renderer.h>
#include <snoot/scene.h>
#include <snoot/skeleton.h>
#include <snoot/template.h>
#include "game/boot.h"

#include "game/render/model_render_manager.h"
#include "game/render/render_unit.h"

namespace RenderTest {

// Gives each test an engine that renders into memory and, on top of it, a scene in which the
// manager can build units from a code template. SetUp runs from the base fixture outwards:
// renderer and dog data first, then the manager and the fields it needs. A test calls Register to
// show a dog, Frames to let the unit's camera draw, and CountNear to tell from the picture which
// skin was drawn. Red, blue and the grey background differ by at least 127 levels in some channel,
// far beyond the default tolerance, so no pixel counts for two of them.
inline const snoot::Color kBackground{0.5f, 0.5f, 0.5f, 1};
inline const snoot::Color kRed{1, 0, 0, 1};
inline const snoot::Color kBlue{0, 0, 1, 1};

// Pixels within `tolerance` (per channel, 0..255) of `c`.
inline int CountNear(const snoot::Image& image, snoot::Color c, int tolerance = 24) {
    // Adding 0.5 rounds instead of truncating: the background's 0.5 becomes 128, not 127.
    const int want[3] = {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                         static_cast<int>(c.b * 255 + 0.5f)};
    int n = 0;
    // Pixels are four bytes each and the fourth, alpha, is not compared. Writing the bound as i +
    // 3 keeps an empty image from underflowing, so it counts 0.
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        bool near = true;
        for (int k = 0; k < 3; ++k) near = near && std::abs(image.pixels[i + k] - want[k]) <= tolerance;
        n += near ? 1 : 0;
    }
    return n;
}

// A scratch folder of its own for each test, removed afterwards.
class TempFolder {
  public:
    TempFolder() {
        // There is a current test only while one runs, so a TempFolder must be created inside a
        // test or its fixture, not as a global.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised tests have slashes in their names, which the path would take for nested
        // folders.
        for (char& ch : name)
            if (ch == '/') ch = '_';
        _path = std::filesystem::temp_directory_path() / ("snoot_render_" + name);
        // The name is the same on every run, so files left by a run that ended early are cleared
        // before the test starts.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        // With an error code remove_all reports a failed removal instead of throwing, and an
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

  private:
    std::filesystem::path _path;
};

// An engine with a headless render system, and a dog's skeleton data with a red and a blue skin.
class HeadlessRender : public ::testing::Test {
  protected:
    snoot::Engine engine;
    snoot::RenderSystem* renderSystem = nullptr;
    snoot::SkeletonData dog;

    void SetUp() override {
        std::string error;
        std::unique_ptr<snoot::Renderer> renderer = snoot::Renderer::CreateHeadless(&error);
        ASSERT_TRUE(renderer) << error;
        // The system takes over the renderer; the fixture keeps only a plain pointer to the
        // system.
        renderSystem = engine.AddSystem(std::make_unique<snoot::RenderSystem>(std::move(renderer), 54, 96));
        renderSystem->drawEveryFrame = false;  // only the units' cameras draw
        Game::RegisterArt(engine);

        dog.character = "dog";
        dog.animations = {"idle"};
        // Each skin repeats one colour in all three slots, so a test can look for a single colour.
        dog.skins = {{"red", kRed, kRed, kRed, ""}, {"blue", kBlue, kBlue, kBlue, ""}};
    }
};

class RenderScene : public HeadlessRender {
  protected:
    static constexpr float kSpacing = 10;

    Render::ModelRenderManager* manager = nullptr;
    snoot::GameObject* units = nullptr;
    // Runs once for each unit made. The camera is a child placed relative to the unit's root, so
    // it moves with its unit, and it has to be handed to renderCamera here.
    snoot::CodeTemplate unitTemplate{"RenderUnit", [](snoot::GameObject& root) {
                                         auto* unit = root.AddComponent<Render::RenderUnit>();
                                         snoot::GameObject* eye =
                                             root.GetScene().CreateObject("Camera", &root);
                                         eye->GetTransform().SetLocalPosition({0, 1, -3});
                                         auto* camera = eye->AddComponent<snoot::Camera>();
                                         camera->background = kBackground;
                                         unit->renderCamera = camera;
                                     }};

    void SetUp() override {
        HeadlessRender::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the scene would be built with no render system.
        if (HasFatalFailure()) return;
        snoot::Scene& scene = engine.GetScene();
        units = scene.CreateObject("Units");
        units->GetTransform().SetPosition({1000, 0, 0});
        manager = scene.CreateObject("Renders")->AddComponent<Render::ModelRenderManager>();
        manager->modelRenderUnitsParent = units;
        // The manager holds the address of a fixture member, so it must not use the template after
        // the fixture is gone.
        manager->modelRenderUnitTemplate = &unitTemplate;
        manager->unitsOffset = kSpacing;
    }

    // A dog model wearing `skin`, its feet at the model's origin.
    snoot::CodeTemplate Dog(const std::string& skin) {
        // The skin is captured by value because the lambda runs after Dog has returned. The dog
        // data is reached through this, so the template must not outlive the fixture.
        return snoot::CodeTemplate("Dog", [this, skin](snoot::GameObject& root) {
            auto* art = root.AddComponent<snoot::SkeletonAnimation>();
            art->skeletonData.asset = &dog;
            art->initialSkinName = skin;
        });
    }

    // Position, rotation and scale stay neutral, so tests vary only the key, skin, size and
    // renderOnce. The model template is a local that ends with this call.
    snoot::Ref<Render::RenderUnit> Register(const std::string& key, const std::string& skin = "red",
                                            bool renderOnce = false, Render::PixelSize size = {32, 32}) {
        snoot::CodeTemplate model = Dog(skin);
        return manager->RegisterModel(key, model, {0, 0, 0}, snoot::Quat::Identity(), {1, 1, 1}, size,
                                      renderOnce);
    }

    void Frames(int n) {
        // A fixed step keeps the result independent of how fast the machine runs.
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
};

}  // namespace RenderTest
