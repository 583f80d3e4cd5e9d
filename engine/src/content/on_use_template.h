// OnUseTemplate: a template file named by a ReadOnUse field. The file was found when the field was read; it
// is loaded (read, checked and trial-built, as every content file is) the first time it is built or checked,
// and the library keeps the result as for any other request.
#pragma once

#include <string>

#include <snoot/template.h>

namespace snoot::internal {

class FileTemplate;
class LibraryCore;

class OnUseTemplate final : public Template {
  public:
    OnUseTemplate(LibraryCore& core, std::string file) : _core(&core), _file(std::move(file)) {}

    std::vector<GameObject*> Build(Scene& scene) const override;
    const std::string& Name() const override { return _file; }
    bool Ready(std::string* error = nullptr) const override;

  private:
    // The loaded file, or nullptr with its error line.
    const FileTemplate* Load(std::string& error) const;

    LibraryCore* _core;
    std::string _file;  // normalised, inside the root
};

}  // namespace snoot::internal
