/*
 * Checks the JSON of scene and template objects and turns it into ObjectDesc trees, without making
 * any game object. ParseObject handles one object and calls itself for the children; it settles
 * the name and path first, then the components or the template instance, then the placement,
 * because later error lines use the path. An instance goes back to the library core, which may
 * load further files before it returns. Component field values are carried along as raw JSON and
 * are not checked here. The first failure ends the parse and may leave the description partly
 * filled.
 */
#include "content/object_desc.h"

#include <cmath>
#include <limits>
#include <string>

#include <snoot/content_limits.h>

#include "content/file_template.h"
#include "content/library_core.h"

namespace snoot::internal {

namespace {

const std::vector<std::string_view> kObjectKeys = {"name",     "tag",   "layer",      "active",  "position",
                                                   "rotation", "scale", "components", "children"};
// An instance gets its components and children from the template, so neither key is accepted here;
// "fields" overrides values on the template root's components instead.
const std::vector<std::string_view> kInstanceKeys = {"template", "name",     "tag",   "layer", "active",
                                                     "position", "rotation", "scale", "fields"};
const std::vector<std::string_view> kComponentKeys = {"type", "enabled", "fields"};

std::string List(const std::vector<std::string_view>& keys) {
    std::string s;
    for (auto k : keys) s += (s.empty() ? "" : ", ") + std::string(k);
    return s;
}

bool Has(const std::vector<std::string_view>& keys, const std::string& key) {
    for (auto k : keys)
        if (k == key) return true;
    return false;
}

// Tested on the double before narrowing, since converting a value outside float's range is
// undefined. 1e38 passes and 1e39 does not; NaN fails too, because the comparison is false for it.
bool FitsFloat(double x) {
    return std::fabs(x) <= std::numeric_limits<float>::max();
}

// Entries the list does not reach keep the caller's defaults: [4, 5] with out preset to {0, 0, 0}
// gives {4, 5, 0}. On failure out may already be partly overwritten, so callers must not use it
// then.
bool ReadNumbers(const Json& v, size_t minCount, size_t maxCount, float* out) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number() || !FitsFloat(v[i].get<double>())) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

}  // namespace

// A template's root may itself be an instance of another template; this follows the chain down to
// the plain object that lists the components. The chain ends because a loop of files is refused
// while loading.
const std::vector<ComponentDesc>& EffectiveComponents(const ObjectDesc& desc) {
    return desc.instanceOf ? EffectiveComponents(desc.instanceOf->Root()) : desc.components;
}

DescParser::DescParser(LibraryCore& core, std::string file) : _core(core), _file(std::move(file)) {}

// Keeps the first message and ignores later ones. It returns false in either case, so a check can
// fail with a single return.
bool DescParser::Fail(std::string_view path, const std::string& message, std::string_view type) {
    if (_error.empty()) _error = PlaceText(_core.Display(_file), path, type) + ": " + message;
    return false;
}

// The parent path is empty for a root. Siblings with equal names are accepted here and get equal
// paths.
bool DescParser::ParseObject(const Json& json, const std::string& parentPath, size_t index, ObjectDesc& out) {
    // Stands in for the path until a name is known: the third child of Level is "Level/[2]",
    // counted from 0.
    std::string unnamed = (parentPath.empty() ? "" : parentPath + "/") + "[" + std::to_string(index) + "]";
    if (!json.is_object()) return Fail(unnamed, "expected an object, got " + Describe(json));
    bool isInstance = json.contains("template");
    if (json.contains("name")) {
        const Json& name = json["name"];
        if (!name.is_string() || name.get<std::string>().empty())
            return Fail(unnamed, "\"name\" must be a non-empty text, got " + Describe(name));
        out.name = name.get<std::string>();
    } else if (!isInstance) {
        return Fail(unnamed, "missing \"name\"");
    }
    // An instance without a name takes its template root's name once the template is known.
    out.path = out.name.empty() ? unnamed : (parentPath.empty() ? "" : parentPath + "/") + out.name;
    auto& keys = isInstance ? kInstanceKeys : kObjectKeys;
    // Runs before the instance is parsed, so an unknown key is reported without loading the
    // template file.
    for (auto& [key, value] : json.items())
        if (!Has(keys, key))
            return Fail(out.path, "unknown key \"" + key + "\" (" +
                                      std::string(isInstance ? "an instance" : "an object") +
                                      " has: " + List(keys) + ")");
    // Must come before the placement, because ParseInstance may replace the "[2]" form of out.path
    // with the name of the template's root.
    if (isInstance) {
        if (!ParseInstance(json, parentPath, out)) return false;
    } else if (!ParseComponents(json, out.path, out)) {
        return false;
    }
    if (!ParsePlacement(json, out.path, out)) return false;
    // Only plain objects get here with children, since the key check has already refused the key
    // on an instance.
    if (json.contains("children")) {
        const Json& children = json["children"];
        if (!children.is_array())
            return Fail(out.path, "\"children\" must be a list, got " + Describe(children));
        // Sized once up front so that each child is filled in place and the references passed down
        // stay valid.
        out.children.resize(children.size());
        for (size_t i = 0; i < children.size(); ++i)
            if (!ParseObject(children[i], out.path, i, out.children[i])) return false;
    }
    return true;
}

// A key that is absent leaves its member of out untouched, so the description can tell a value
// that was written from one that was not.
bool DescParser::ParsePlacement(const Json& json, const std::string& path, ObjectDesc& out) {
    if (json.contains("tag")) {
        if (!json["tag"].is_string())
            return Fail(path, "\"tag\" must be a text, got " + Describe(json["tag"]));
        out.tag = json["tag"].get<std::string>();
    }
    if (json.contains("layer")) {
        const Json& v = json["layer"];
        // The range is checked on the wide type before the value is read as an int, so a huge
        // number cannot wrap into 0 to 31.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 31)
            return Fail(path, "\"layer\" must be a whole number from 0 to 31, got " + Describe(v));
        out.layer = v.get<int>();
    }
    if (json.contains("active")) {
        if (!json["active"].is_boolean())
            return Fail(path, "\"active\" must be true or false, got " + Describe(json["active"]));
        out.active = json["active"].get<bool>();
    }
    if (json.contains("position")) {
        // With [x, y] the z coordinate stays 0.
        float p[3] = {0, 0, 0};
        if (!ReadNumbers(json["position"], 2, 3, p))
            return Fail(path, "\"position\" must be [x, y] or [x, y, z], got " + Describe(json["position"]));
        for (float x : p)
            if (!(std::fabs(x) <= kFarthest))
                return Fail(path, "\"position\" " + Describe(json["position"]) +
                                      " is beyond what the game can run (each coordinate at most " +
                                      std::to_string(static_cast<int>(kFarthest)) + " from 0)");
        out.position = Vec3{p[0], p[1], p[2]};
    }
    if (json.contains("rotation")) {
        const Json& v = json["rotation"];
        float e[3] = {0, 0, 0};
        // A bare number turns about z alone: 90 gives {0, 0, 90}. One that is too large goes to
        // the next branch, whose message names the limit instead of complaining about the form.
        if (v.is_number() && std::fabs(v.get<double>()) <= kLargestAngle) {
            e[2] = v.get<float>();
        } else if (v.is_number()) {
            return Fail(path, "\"rotation\" " + Describe(v) + " is beyond what the game can run (at most " +
                                  std::to_string(static_cast<int>(kLargestAngle)) + " degrees)");
        } else if (!ReadNumbers(v, 3, 3, e)) {
            return Fail(path,
                        "\"rotation\" must be degrees about z or [x, y, z] degrees, got " + Describe(v));
        }
        out.rotation = Quat::Euler(e[0], e[1], e[2]);
    }
    if (json.contains("scale")) {
        const Json& v = json["scale"];
        // The default of 1 keeps z unscaled for a pair: [2, 3] gives {2, 3, 1}, while the bare
        // number 2 gives {2, 2, 2}.
        float s[3] = {1, 1, 1};
        if (v.is_number() && FitsFloat(v.get<double>())) {
            s[0] = s[1] = s[2] = v.get<float>();
        } else if (!ReadNumbers(v, 2, 3, s)) {
            return Fail(path, "\"scale\" must be a number, [x, y] or [x, y, z], got " + Describe(v));
        }
        // The limit is on the size without the sign, so negative scales and 0 pass.
        for (float x : s)
            if (!(std::fabs(x) <= kLargestScale))
                return Fail(path, "\"scale\" " + Describe(v) +
                                      " is beyond what the game can run (each coordinate at most " +
                                      std::to_string(static_cast<int>(kLargestScale)) + ")");
        out.scale = Vec3{s[0], s[1], s[2]};
    }
    return true;
}

// An object without the key simply has no components. Two components of the same type are
// accepted; they matter only when an instance tries to override one of them.
bool DescParser::ParseComponents(const Json& json, const std::string& path, ObjectDesc& out) {
    if (!json.contains("components")) return true;
    const Json& list = json["components"];
    if (!list.is_array()) return Fail(path, "\"components\" must be a list, got " + Describe(list));
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        // Components are counted from 1 in messages, unlike the "[0]" of unnamed objects. Once the
        // type name is known, it is used in place of the number.
        std::string which = "component " + std::to_string(i + 1);
        if (!c.is_object()) return Fail(path, which + ": expected an object, got " + Describe(c));
        if (!c.contains("type") || !c["type"].is_string())
            return Fail(path, which + ": \"type\" must name a component type");
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = _core.Registry().Find(typeName);
        if (!type) return Fail(path, "unknown component type", typeName);
        if (!type->isComponent) return Fail(path, "is a data type, not a component", typeName);
        ComponentDesc desc;
        desc.type = type;
        for (auto& [key, value] : c.items())
            if (!Has(kComponentKeys, key))
                return Fail(path,
                            "unknown key \"" + key + "\" (a component has: " + List(kComponentKeys) + ")",
                            typeName);
        if (c.contains("enabled")) {
            if (!c["enabled"].is_boolean())
                return Fail(path, "\"enabled\" must be true or false, got " + Describe(c["enabled"]),
                            typeName);
            desc.enabled = c["enabled"].get<bool>();
        }
        if (c.contains("fields")) {
            if (!c["fields"].is_object())
                return Fail(path, "\"fields\" must be an object, got " + Describe(c["fields"]), typeName);
            // Copied as raw JSON; the names and values inside are read when the object is built.
            desc.fields = c["fields"];
        }
        out.components.push_back(std::move(desc));
    }
    return true;
}

// Expects out.path to be set, possibly to the unnamed form, and changes it only when the instance
// has no name of its own.
bool DescParser::ParseInstance(const Json& json, const std::string& parentPath, ObjectDesc& out) {
    std::string place = out.path;
    const Json& file = json["template"];
    if (!file.is_string())
        return Fail(place, "\"template\" must name a template file, got " + Describe(file));
    Problem problem;
    // Loads the template file completely if it is new, including the templates it instances in
    // turn. The result is owned by the core, so keeping the bare pointer in out.instanceOf
    // requires the core to outlive the description.
    const FileTemplate* tmpl = _core.RequestTemplate(file.get<std::string>(), problem);
    if (!tmpl) {
        // Fail is not used because a broken template brings its own whole line, which must stay in
        // front of this place.
        if (_error.empty()) _error = ProblemLine(problem, PlaceText(_core.Display(_file), place));
        return false;
    }
    if (tmpl->IsScene())
        return Fail(place, "\"" + file.get<std::string>() +
                               "\" is a scene file; only template files can be instanced");
    out.instanceOf = tmpl;
    if (out.name.empty()) {
        out.name = tmpl->Root().name;
        out.path = (parentPath.empty() ? "" : parentPath + "/") + out.name;
    }
    if (!json.contains("fields")) return true;
    const Json& fields = json["fields"];
    if (!fields.is_object())
        return Fail(out.path, "\"fields\" must map component types to their fields, got " + Describe(fields));
    // Overrides reach only the components of the template's root, not those of its children.
    const std::vector<ComponentDesc>& rootComponents = EffectiveComponents(tmpl->Root());
    for (auto& [typeName, values] : fields.items()) {
        const TypeInfo* type = _core.Registry().Find(typeName);
        if (!type) return Fail(out.path, "unknown component type", typeName);
        if (!type->isComponent) return Fail(out.path, "is a data type, not a component", typeName);
        size_t count = 0, index = 0;
        // The count rises only on a type match, and the first match sets the index. For the types
        // A, B, B and an override of B, index becomes 1 and count 2, which is refused below as
        // unclear.
        for (size_t i = 0; i < rootComponents.size(); ++i)
            if (rootComponents[i].type == type && count++ == 0) index = i;
        if (count == 0) return Fail(out.path, "the template's root has no such component", typeName);
        if (count > 1)
            return Fail(out.path,
                        "the template's root has " + std::to_string(count) +
                            " of these; which one is meant is unclear",
                        typeName);
        if (!values.is_object())
            return Fail(out.path, "expected an object of fields, got " + Describe(values), typeName);
        // The index refers to the list from EffectiveComponents, so whoever applies the override
        // must look it up in that same list.
        out.overrides.push_back(FieldOverride{type, index, values});
    }
    return true;
}

}  // namespace snoot::internal
