/*
 * Builds a camera rig for each model and writes what the rigs' cameras see to PNG files.
 * Registration checks its arguments, builds unit, texture and model in that order, hands the last
 * two to the unit's RenderUnit, and only then enters the key. The map answers lookups by key while
 * _order keeps the sequence for captures, so both must change together. A capture does not use the
 * stored handles: it finds each unit again by name under the parent.
 */
#include "game/render/model_render_manager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/image.h>
#include <snoot/log.h>
#include <snoot/render.h>
#include <snoot/scene.h>
#include <snoot/timers.h>

#include "game/core/collection_extensions.h"
#include "game/render/camera_target.h"
#include "game/render/render_file.h"

namespace Render {

namespace {
constexpr int kDepthBits = 24;
// 2^31 - 1 sets bits 0 to 30 and leaves bit 31 clear, which keeps layer 31 out of the pictures.
constexpr int kEveryLayerButTheLast = 2147483647;
// A picture has to be drawn before the unit switches off: CaptureRender refuses a switched-off
// unit whose texture has a render count of 0.
constexpr int kRenderOnceFrames = 2;
}  // namespace

snoot::Ref<RenderUnit> ModelRenderManager::RegisterModel(const std::string& key, const snoot::Template& model,
                                                         snoot::Vec3 offset, snoot::Quat rotation,
                                                         snoot::Vec3 size, PixelSize renderSize,
                                                         bool renderOnce) {
    // Caller mistakes are refused before anything is built.
    std::string why;
    if (!IsValidRenderKey(key, &why)) throw std::invalid_argument("RegisterModel: " + why);
    if (renderSize.width < 1 || renderSize.height < 1)
        throw std::invalid_argument("RegisterModel: the render size " + std::to_string(renderSize.width) +
                                    "x" + std::to_string(renderSize.height) + " of \"" + key +
                                    "\" holds no pixel");

    // Content errors end in a log line and an empty handle instead of a throw. Once the unit
    // exists, Discard must run before returning through here, or the half-built unit stays in the
    // scene.
    auto contentError = [&](const std::string& text) {
        snoot::LogError("Render.ModelRenderManager: cannot register \"" + key + "\": " + text, this);
        return snoot::Ref<RenderUnit>();
    };
    if (!modelRenderUnitTemplate) return contentError("modelRenderUnitTemplate is not set");
    snoot::GameObject* parent = modelRenderUnitsParent.Get();
    if (!parent) return contentError("modelRenderUnitsParent is not set");

    // Read before this unit is entered, so the first one sits at height 0; with unitsOffset 100
    // and two units registered, the next sits at 200.
    const size_t registered = _registeredModels.size();
    snoot::Scene& scene = GetGameObject().GetScene();
    snoot::GameObject* unit = scene.Instantiate(*modelRenderUnitTemplate, &parent->GetTransform(), true);
    if (!unit) return contentError("the unit template " + modelRenderUnitTemplate->Name() + " built nothing");
    // CaptureRender looks for a child with exactly this name, so the object has to bear the key.
    unit->SetName(key);

    snoot::Camera* camera = unit->GetComponentInChildren<snoot::Camera>(true);
    if (!camera) {
        Discard(*unit, nullptr);
        return contentError("the unit template " + modelRenderUnitTemplate->Name() + " holds no camera");
    }
    unit->GetTransform().SetLocalPosition({0, unitsOffset * static_cast<float>(registered), 0});

    std::shared_ptr<RenderTexture> texture = RenderTexture::GetTemporary(renderSize);
    texture->SetDepth(kDepthBits);
    // From here on the camera shares the texture, so the failure paths below pass it to Discard to
    // be released.
    CameraTarget::Set(*camera, texture);
    camera->cullingMask = kEveryLayerButTheLast;

    snoot::GameObject* instance = scene.Instantiate(model, &unit->GetTransform(), false);
    if (!instance) {
        Discard(*unit, texture.get());
        return contentError("the model template " + model.Name() + " built nothing");
    }
    instance->GetTransform().SetLocalPosition(offset);
    instance->GetTransform().SetRotation(rotation);
    instance->GetTransform().SetLocalScale(size);

    RenderUnit* renderUnit = unit->GetComponent<RenderUnit>();
    if (!renderUnit) {
        Discard(*unit, texture.get());
        return contentError("the unit template " + modelRenderUnitTemplate->Name() +
                            " has no Render.RenderUnit");
    }
    renderUnit->Initialize(texture, instance);
    snoot::Ref<RenderUnit> handle(renderUnit);

    // Not bound to the unit's life: it fires even if the unit was switched off meanwhile; a unit destroyed
    // meanwhile is left alone.
    snoot::TimerHandle renderOnceTimer;
    if (renderOnce)
        renderOnceTimer = GetEngine().GetTimers().AfterFrames(kRenderOnceFrames, [handle] {
            if (RenderUnit* u = handle.Get()) u->ToggleRender(false);
        });

    if (_registeredModels.count(key)) {
        // The unit was built before the key could be refused: take it away again, so nothing of it lingers.
        renderOnceTimer.Dispose();
        Discard(*unit, texture.get());
        throw std::invalid_argument("RegisterModel: the key \"" + key + "\" is already registered");
    }
    // Nothing above changes the registry, so a refused registration leaves the map and the order
    // as they were.
    _registeredModels.emplace(key, handle);
    _order.push_back(key);
    return handle;
}

// Takes back a half-built unit. The texture is released first because the object lives on until
// the end of the frame, and a released texture accepts no more pictures from its camera. It is
// null when the failure came before a texture was made.
void ModelRenderManager::Discard(snoot::GameObject& unit, RenderTexture* texture) {
    if (texture) texture->Release();
    unit.GetScene().Destroy(&unit);
}

void ModelRenderManager::UnRegisterModel(RenderUnit* unit) {
    if (!unit) return;
    // The entry that holds this very unit: its object may have been renamed since, and another entry may
    // bear its current name.
    for (auto it = _registeredModels.begin(); it != _registeredModels.end(); ++it) {
        if (it->second.Get() != unit) continue;
        // Must come before the map entry is erased: it->first is the key searched for here and
        // dies with that entry.
        auto place = std::find(_order.begin(), _order.end(), it->first);
        if (place != _order.end()) _order.erase(place);
        _registeredModels.erase(it);
        break;
    }
    // Also reached for a unit that has no entry: it is released and destroyed all the same. The
    // texture is null if Initialize never ran.
    if (const std::shared_ptr<RenderTexture>& texture = unit->RenderTarget()) texture->Release();
    unit->GetGameObject().GetScene().Destroy(&unit->GetGameObject());
}

snoot::Ref<RenderUnit> ModelRenderManager::GetModel(const std::string& key) const {
    return Core::Extensions::Get(_registeredModels, key);
}

std::string ModelRenderManager::RenderDirectory() const {
    return _renderDirectory.empty() ? DefaultRenderDirectory() : _renderDirectory;
}

CaptureReport ModelRenderManager::CaptureRender() {
    CaptureReport report;
    const std::string folder = RenderDirectory();
    for (const std::string& key : _order) {
        // Returns a copy of the report, so files written before the failure stay listed beside the
        // error.
        auto fail = [&](const std::string& text) {
            report.error = "CaptureRender: unit \"" + key + "\": " + text;
            snoot::LogError(report.error, this);
            return report;
        };
        snoot::GameObject* parent = modelRenderUnitsParent.Get();
        if (!parent) return fail("modelRenderUnitsParent is not set");
        // A unit whose object was renamed after registration is not found here and ends the
        // capture, whereas UnRegisterModel matches by pointer and still finds it.
        snoot::Transform* unit = parent->GetTransform().Find(key);
        if (!unit) return fail("no child of " + parent->Name() + " bears that name");
        snoot::Transform* cameraChild = unit->Find("Camera");
        snoot::Camera* camera =
            cameraChild ? cameraChild->GetGameObject().GetComponent<snoot::Camera>() : nullptr;
        if (!camera) return fail("the unit has no child named Camera with a camera");
        std::shared_ptr<RenderTexture> texture = CameraTarget::Of(*camera);
        if (!texture || !texture->IsCreated()) return fail("its camera has no target texture");

        std::string why;
        if (unit->GetGameObject().ActiveInHierarchy()) {
            if (!texture->Render(*camera, &why)) return fail(why);
        } else if (texture->RenderCount() == 0) {
            // With a count of 0 the texture still holds its blank starting image, which would
            // otherwise be written out as if it were a capture.
            return fail("the unit is switched off and its texture holds no picture yet");
        }
        snoot::Image image = texture->Pixels();

        if (!IsValidRenderKey(key, &why)) return fail(why);
        const std::string path = RenderFilePath(folder, key);
        std::error_code ec;
        // The error_code form returns false instead of throwing, so a folder that cannot be
        // examined gives the same message as a missing one. The test runs per unit: with nothing
        // registered, the report is Ok whatever the folder.
        if (!std::filesystem::is_directory(folder, ec))
            return fail(path + ": cannot write PNG: the render folder " + folder + " does not exist");
        if (!snoot::WritePng(path, image, &why)) return fail(why);
        // Added only after the write succeeded, so the path of a failed unit is never listed.
        report.files.push_back(path);
    }
    return report;
}

void ModelRenderManager::Describe(snoot::Fields<ModelRenderManager>& f) {
    f.Field("modelRenderUnitsParent", &ModelRenderManager::modelRenderUnitsParent)
        .Field("modelRenderUnitTemplate", &ModelRenderManager::modelRenderUnitTemplate)
        .Field("unitsOffset", &ModelRenderManager::unitsOffset);
}

}  // namespace Render
