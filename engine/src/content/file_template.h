// FileTemplate: a scene file (several roots) or a template file (one root) loaded by the content library.
//
// Owned by the library. Build makes the detached objects with every field set and every reference resolved;
// the file was already built once when it was loaded, so a build does not fail on content.
#pragma once

#include <string>
#include <vector>

#include <snoot/template.h>

#include "content/object_desc.h"

namespace snoot::internal {

class LibraryCore;

class FileTemplate final : public Template {
  public:
    FileTemplate(LibraryCore& core, std::string file, bool isScene, std::vector<ObjectDesc> roots)
        : _core(&core), _file(std::move(file)), _isScene(isScene), _roots(std::move(roots)) {}

    std::vector<GameObject*> Build(Scene& scene) const override;
    const std::string& Name() const override { return _file; }

    const std::string& File() const { return _file; }
    bool IsScene() const { return _isScene; }
    const std::vector<ObjectDesc>& Roots() const { return _roots; }
    const ObjectDesc& Root() const { return _roots.front(); }  // a template file has exactly one
    LibraryCore& Core() const { return *_core; }

  private:
    LibraryCore* _core;
    std::string _file;
    bool _isScene;
    std::vector<ObjectDesc> _roots;
};

}  // namespace snoot::internal
