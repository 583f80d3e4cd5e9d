// ObjectDesc: one object of a scene or template file as read and checked from its JSON, ready to be built any
// number of times. DescParser turns the JSON into descriptions and reports the first structural problem.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <snoot/math.h>
#include <snoot/reflect.h>

namespace snoot::internal {

class FileTemplate;
class LibraryCore;

struct ComponentDesc {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    Json fields = Json::object();  // read into the component on every build (unknown and missing fields then)
};

// Field values an instance sets on one component of its template's root.
struct FieldOverride {
    const TypeInfo* type = nullptr;
    size_t componentIndex = 0;  // among the root's components
    Json fields;
};

struct ObjectDesc {
    std::string name;  // as this file names it (an instance without a name: its template root's name)
    std::string path;  // from the file's roots, for error lines: "Level/Rod"
    // Placement and flags; unset ones keep the object's defaults (an instance: its template root's values).
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    const FileTemplate* instanceOf = nullptr;  // set: the object is a copy of that template's root
    std::vector<FieldOverride> overrides;
};

// The components an object ends up with: its own, or those of its template's root for an instance.
const std::vector<ComponentDesc>& EffectiveComponents(const ObjectDesc& desc);

class DescParser {
  public:
    DescParser(LibraryCore& core, std::string file);
    // Reads one object (and its subtree). `index` names an object without a usable name in error lines.
    bool ParseObject(const Json& json, const std::string& parentPath, size_t index, ObjectDesc& out);
    const std::string& ErrorLine() const { return _error; }

  private:
    bool ParsePlacement(const Json& json, const std::string& path, ObjectDesc& out);
    bool ParseComponents(const Json& json, const std::string& path, ObjectDesc& out);
    bool ParseInstance(const Json& json, const std::string& path, ObjectDesc& out);
    bool Fail(std::string_view path, const std::string& message, std::string_view type = {});

    LibraryCore& _core;
    std::string _file;
    std::string _error;
};

}  // namespace snoot::internal
