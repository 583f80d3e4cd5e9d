/*
 * Enters the component classes that scenes and templates can load; a new loadable one needs its
 * own line here.
 */
#include "game/render/register_types.h"

#include "game/render/model_render_manager.h"
#include "game/render/render_unit.h"

namespace Render {

void RegisterRenderTypes(snoot::TypeRegistry& registry) {
    registry.RegisterComponent<ModelRenderManager>();
    registry.RegisterComponent<RenderUnit>();
}

}  // namespace Render
