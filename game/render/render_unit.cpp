/*
 * Holds what the manager built for one unit and switches the unit's whole object, so that camera
 * and model stop together and not one by one.
 */
#include "game/render/render_unit.h"

#include <snoot/game_object.h>
#include <snoot/render.h>

namespace Render {

void RenderUnit::Initialize(std::shared_ptr<RenderTexture> texture, snoot::GameObject* model) {
    _renderTarget = std::move(texture);
    _renderModel = snoot::Ref<snoot::GameObject>(model);
}

void RenderUnit::ToggleRender(bool active) {
    GetGameObject().SetActive(active);
}

void RenderUnit::Describe(snoot::Fields<RenderUnit>& f) {
    f.Field("renderCamera", &RenderUnit::renderCamera);
}

}  // namespace Render
