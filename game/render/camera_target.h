// CameraTarget: gives a camera a target texture. While the camera's object is active and the camera enabled,
// the camera draws what it sees into that texture once a frame (in LateUpdate, after the frame's timers and
// tweens); when it stops, the texture keeps the last picture drawn.
//
// Lives on the camera's own object; added by code (Set), never loaded from a scene file. It shares the
// texture with the texture's owner and draws nothing once the owner released it. A drawing failure is logged
// once per camera, not every frame.
#pragma once

#include <memory>

#include <snoot/component.h>
#include <snoot/object.h>

#include "game/render/render_texture.h"

namespace snoot {
class Camera;
}

namespace Render {

class CameraTarget final : public snoot::Component {
    SNOOT_COMPONENT("Render.CameraTarget")
  public:
    // Makes `texture` the target texture of `camera` (replacing any earlier one) and sets the camera to draw
    // offscreen only, at the texture's size, so it never becomes the screen's camera.
    static CameraTarget& Set(snoot::Camera& camera, std::shared_ptr<RenderTexture> texture);
    // The target texture of `camera`, or nullptr when it has none.
    static std::shared_ptr<RenderTexture> Of(const snoot::Camera& camera);

    const std::shared_ptr<RenderTexture>& TargetTexture() const { return _texture; }

  protected:
    void LateUpdate() override;

  private:
    snoot::Ref<snoot::Camera> _camera;
    std::shared_ptr<RenderTexture> _texture;
    bool _reported = false;
};

}  // namespace Render
