// RenderUnit: the component on the root of one model render unit — a small rig holding a model instance and
// a camera that draws it into the unit's own render texture.
//
// RenderTarget and RenderModel are set by the model render manager through Initialize; the texture belongs
// to the unit and is released by the manager when the unit is unregistered (it also goes away with the unit).
// renderCamera is set in the unit's template.
#pragma once

#include <memory>

#include <snoot/component.h>
#include <snoot/object.h>
#include <snoot/reflect.h>

#include "game/render/render_texture.h"

namespace snoot {
class Camera;
}

namespace Render {

class RenderUnit final : public snoot::Component {
    SNOOT_COMPONENT("Render.RenderUnit")
  public:
    snoot::Ref<snoot::Camera> renderCamera;

    // The texture the unit's camera draws into (nullptr before Initialize).
    const std::shared_ptr<RenderTexture>& RenderTarget() const { return _renderTarget; }
    // The model instance shown by the unit (nullptr before Initialize or once it is destroyed).
    snoot::GameObject* RenderModel() const { return _renderModel.Get(); }
    snoot::Camera* RenderCamera() const { return renderCamera.Get(); }

    void Initialize(std::shared_ptr<RenderTexture> texture, snoot::GameObject* model);

    // Switches the unit's own object on or off. An inactive unit's camera draws nothing more, and its texture
    // keeps the last picture.
    void ToggleRender(bool active);

    static void Describe(snoot::Fields<RenderUnit>& f);

  private:
    std::shared_ptr<RenderTexture> _renderTarget;
    snoot::Ref<snoot::GameObject> _renderModel;
};

}  // namespace Render
