/*
 * Creates one detached object per Build and passes it to _describe, if set.
 */
#include <snoot/template.h>

#include <snoot/scene.h>

namespace snoot {

std::vector<GameObject*> CodeTemplate::Build(Scene& scene) const {
    GameObject* root = scene.CreateDetached(_name);
    if (_describe) _describe(*root);
    return {root};
}

}  // namespace snoot
