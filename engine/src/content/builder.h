// Builder: makes the objects of one scene or template file (nested instances included) in a scene, detached,
// reads every field, then resolves the object and component references once the whole tree exists.
//
// Object paths in references are resolved in the file that wrote them: inside a template's copy they see only
// that copy, so two copies never point into each other. On the first problem the builder frees everything it
// made and keeps the one error line.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <snoot/reflect.h>

#include "content/object_desc.h"

namespace snoot {
class Scene;
}

namespace snoot::internal {

class FileTemplate;
class LibraryCore;
struct Problem;

class Builder final : public ReadContext {
  public:
    Builder(LibraryCore& core, Scene& scene) : _core(core), _scene(scene) {}

    // The file's roots, detached, in file order; false (nothing left in the scene) with ErrorLine() set.
    bool Build(const FileTemplate& file, std::vector<GameObject*>& roots);
    const std::string& ErrorLine() const { return _error; }

    void Error(const std::string& message) override;
    void ObjectRef(const std::string& path, std::function<void(GameObject*)> set) override;
    void ComponentRef(const std::string& path, std::string_view typeName,
                      std::function<bool(GameObject&)> set) override;
    const Template* TemplateFile(const std::string& file) override;
    const void* AssetFile(std::string_view kind, const std::string& file) override;
    const void* DataFile(std::string_view kind, std::string_view typeName, const std::string& file) override;

  private:
    // The objects a reference path may name: the roots of one file's copy, under the names that file gives.
    struct Scope {
        const FileTemplate* file;
        std::vector<std::pair<std::string, GameObject*>> roots;
    };
    // Where a value is being read, for error lines and for dropping what an override replaces.
    struct At {
        size_t scope = 0;
        GameObject* holder = nullptr;
        Component* component = nullptr;
        std::string objectPath;
        std::string typeName;
        std::string field;
    };
    struct Pending {
        At at;
        std::string path;
        std::string componentType;  // empty for an object reference
        std::function<void(GameObject*)> setObject;
        std::function<bool(GameObject&)> setComponent;
    };

    GameObject* BuildObject(const ObjectDesc& desc, GameObject* parent, size_t scope);
    void ApplyPlacement(const ObjectDesc& desc, GameObject& object);
    bool ReadFields(const TypeInfo& type, Component& component, const Json& fields, bool checkRequired);
    GameObject* Resolve(const Pending& pending);
    std::string Place() const;
    void Report(const Problem& problem);
    void FreeAll();

    int _objects = 0;  // made so far, for the content limits
    int _colliders = 0;
    // The first child of that name and how many children carry it.
    struct Named {
        GameObject* first = nullptr;
        int count = 0;
    };
    // A built object's children by name, made on the first path that walks through it (names are all set
    // by then, and references are resolved only after the whole tree exists).
    const std::unordered_map<std::string_view, Named>& ChildrenByName(GameObject& parent);

    LibraryCore& _core;
    Scene& _scene;
    std::unordered_map<const GameObject*, std::unordered_map<std::string_view, Named>> _childIndex;
    std::vector<Scope> _scopes;
    std::vector<Pending> _pending;
    std::vector<GameObject*> _made;  // detached roots, each freeing its subtree
    At _at;
    bool _readOnUse = false;  // the field being read names its template files for reading on first use
    std::string _error;
};

}  // namespace snoot::internal
