// The engine's own loadable classes (cameras, renderers, UI widgets, audio sources, physics, characters).
#pragma once

#include <snoot/reflect.h>

namespace snoot {

void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace snoot
