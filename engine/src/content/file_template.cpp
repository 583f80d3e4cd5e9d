#include "content/file_template.h"

#include <snoot/engine.h>

#include "content/builder.h"

namespace snoot::internal {

std::vector<GameObject*> FileTemplate::Build(Scene& scene) const {
    Builder builder(*_core, scene);
    std::vector<GameObject*> roots;
    if (builder.Build(*this, roots)) return roots;
    // The file built when it was loaded, so this means the program changed something under the library.
    scene.GetEngine().GetLog().Error(builder.ErrorLine());
    return {};
}

}  // namespace snoot::internal
