/*
 * Ties a texture to a camera through a component on the camera's object and draws the camera into
 * it in LateUpdate. Set creates or updates that tie, Of looks it up, and both match by camera, so
 * one object can hold a target for each of several cameras.
 */
#include "game/render/camera_target.h"

#include <snoot/game_object.h>
#include <snoot/log.h>
#include <snoot/render.h>
#include <snoot/render_system.h>

namespace Render {

CameraTarget& CameraTarget::Set(snoot::Camera& camera, std::shared_ptr<RenderTexture> texture) {
    snoot::GameObject& object = camera.GetGameObject();
    CameraTarget* target = nullptr;
    for (CameraTarget* t : object.GetComponents<CameraTarget>())
        if (t->_camera.Get() == &camera) target = t;
    if (!target) {
        target = object.AddComponent<CameraTarget>();
        target->_camera = snoot::Ref<snoot::Camera>(&camera);
    }
    // A null texture leaves the camera's own settings as they are; it only stops the drawing in
    // LateUpdate.
    if (texture) {
        camera.renderToTexture = true;
        camera.textureSize = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    }
    target->_texture = std::move(texture);
    // A new texture gets a fresh chance to report its first failure.
    target->_reported = false;
    return *target;
}

std::shared_ptr<RenderTexture> CameraTarget::Of(const snoot::Camera& camera) {
    for (CameraTarget* t : camera.GetGameObject().GetComponents<CameraTarget>())
        if (t->_camera.Get() == &camera) return t->_texture;
    return nullptr;
}

void CameraTarget::LateUpdate() {
    snoot::Camera* camera = _camera.Get();
    if (!camera || !camera->Enabled() || !_texture || !_texture->IsCreated()) return;
    // Without a render system (a run that draws nothing) there is nothing to draw with, and nothing wrong.
    if (!snoot::RenderSystem::Current()) return;
    std::string error;
    // Render is tried every frame even after a failure, but the error is logged once until the
    // next Set, or it would repeat each frame.
    if (!_texture->Render(*camera, &error) && !_reported) {
        _reported = true;
        snoot::LogError("Render.CameraTarget: camera " + GetGameObject().Name() + " cannot draw: " + error,
                        this);
    }
}

}  // namespace Render
