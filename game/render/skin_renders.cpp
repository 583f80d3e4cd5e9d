/*
 * Renders one PNG per skin by building a temporary-purpose rig in the engine's scene and letting a
 * ModelRenderManager do the work. All names are checked before the scene is touched; then the
 * camera distance is worked out, a unit is registered per skin, one frame is run and the manager
 * captures. The skin name serves as the unit key and so as the file name.
 */
#include "game/render/skin_renders.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/render.h>
#include <snoot/render_system.h>
#include <snoot/scene.h>
#include <snoot/skeleton.h>
#include <snoot/template.h>

#include "game/render/render_file.h"

namespace Render {

namespace {

// Character art spans 2 x 2 units with its feet at the origin (times the data's scale).
constexpr float kArtSize = 2;
// Wide against art about 2 units high, so neighbours stay out of each other's pictures; the third
// unit sits 200 above the first.
constexpr float kUnitSpacing = 100;
const snoot::Vec3 kRigPlace{0, -10000, 0};  // far below anything a scene shows

CaptureReport Refuse(std::string error) {
    CaptureReport report;
    report.error = std::move(error);
    return report;
}

}  // namespace

CaptureReport RenderSkins(snoot::Engine& engine, const snoot::SkeletonData& character,
                          const std::vector<std::string>& skinNames, const std::string& folder,
                          const SkinRenderOptions& options) {
    if (!engine.GetSystem<snoot::RenderSystem>()) return Refuse("render-skins: there is no render system");
    // RegisterModel throws on a repeated key, so repeats are caught here and come back as a report
    // instead.
    std::set<std::string> seen;
    for (const std::string& skin : skinNames) {
        std::string why;
        if (!IsValidRenderKey(skin, &why)) return Refuse("render-skins: " + why);
        if (!character.FindSkin(skin))
            return Refuse("render-skins: the " + character.character + "'s skeleton data has no skin \"" +
                          skin + "\"");
        if (!seen.insert(skin).second)
            return Refuse("render-skins: the skin \"" + skin + "\" is listed twice");
    }

    // A scale of zero or less counts as 1, which keeps the height and the distance below positive.
    const float height = kArtSize * (character.scale > 0 ? character.scale : 1);
    const float fov = 30;  // a long lens: little perspective on a flat character
    // At distance d the view is 2 * d * tan(fov / 2) high, and the character should take up `fill`
    // of that. With scale 1 and fill 0.8 the view must be 2 / 0.8 = 2.5 high, which gives a
    // distance of about 4.67.
    const float distance = height / options.fill / (2 * std::tan(fov * snoot::kDeg2Rad / 2));
    const snoot::Color background = options.background;
    snoot::CodeTemplate unitTemplate("SkinRenderUnit", [&](snoot::GameObject& root) {
        // RegisterModel looks for this component on the root itself, and CaptureRender for a
        // direct child named "Camera", so neither may move deeper or be renamed.
        auto* unit = root.AddComponent<RenderUnit>();
        snoot::GameObject* eye = root.GetScene().CreateObject("Camera", &root);
        // The feet are at the origin, so half the height aims the camera at the middle of the
        // body.
        eye->GetTransform().SetLocalPosition({0, height / 2, -distance});
        auto* camera = eye->AddComponent<snoot::Camera>();
        camera->fieldOfView = fov;
        camera->background = background;
        unit->renderCamera = camera;
    });

    snoot::Scene& scene = engine.GetScene();
    snoot::GameObject* rig = scene.CreateObject("SkinRenders");
    rig->GetTransform().SetPosition(kRigPlace);
    snoot::GameObject* units = scene.CreateObject("Units", rig);
    auto* manager = rig->AddComponent<ModelRenderManager>();
    // Parent and template must be set before the first RegisterModel, which otherwise returns an
    // empty handle.
    manager->modelRenderUnitsParent = units;
    manager->modelRenderUnitTemplate = &unitTemplate;
    manager->unitsOffset = kUnitSpacing;
    manager->SetRenderDirectory(folder);

    for (const std::string& skin : skinNames) {
        snoot::CodeTemplate model("SkinModel", [&](snoot::GameObject& root) {
            auto* art = root.AddComponent<snoot::SkeletonAnimation>();
            art->skeletonData.asset = &character;
            art->initialSkinName = skin;
            // Without an "idle" animation the component's own default is left as it is.
            if (character.HasAnimation("idle")) art->startingAnimation = "idle";
        });
        // Passing false for renderOnce keeps the unit switched on, so the capture draws it afresh.
        // An empty handle means the manager has already logged the cause.
        if (!manager->RegisterModel(skin, model, {0, 0, 0}, snoot::Quat::Identity(), {1, 1, 1}, options.size,
                                    false))
            return Refuse("render-skins: the unit of \"" + skin + "\" could not be built");
    }
    // Runs one full frame of 1/60 second, so the new objects have been through an update before
    // they are captured.
    engine.Frame(1.0 / 60);
    // The manager captures from its own registry: the unit template is only needed while units are built.
    manager->modelRenderUnitTemplate = nullptr;
    // Registration followed skinNames, so the report lists its files in that order.
    return manager->CaptureRender();
}

}  // namespace Render
