/*
 * Both Build and Ready go through Load, which asks the library again on every call. On failure
 * Build logs the line and gives an empty vector, while Ready only hands the line back.
 */
#include "content/on_use_template.h"

#include <snoot/engine.h>

#include "content/file_template.h"
#include "content/library_core.h"

namespace snoot::internal {

const FileTemplate* OnUseTemplate::Load(std::string& error) const {
    Problem problem;
    const FileTemplate* tmpl = _core->RequestTemplate(_file, problem);
    // Put the file's name in front only when the text lacks it.
    if (!tmpl) error = problem.fileLine ? problem.text : _core->Display(_file) + ": " + problem.text;
    return tmpl;
}

std::vector<GameObject*> OnUseTemplate::Build(Scene& scene) const {
    std::string error;
    const FileTemplate* tmpl = Load(error);
    if (tmpl) return tmpl->Build(scene);
    scene.GetEngine().GetLog().Error(error);
    return {};
}

bool OnUseTemplate::Ready(std::string* error) const {
    std::string line;
    if (Load(line)) return true;
    if (error) *error = line;
    return false;
}

}  // namespace snoot::internal
