// The model render capture's loadable component classes, for the game's registration list.
#pragma once

#include <snoot/reflect.h>

namespace Render {

// ModelRenderManager and RenderUnit (CameraTarget is added by code only).
void RegisterRenderTypes(snoot::TypeRegistry& registry);

}  // namespace Render
