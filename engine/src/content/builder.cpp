/*
 * Turns a parsed file into live scene objects in two passes. The first creates objects depth
 * first, adds their components and reads the JSON fields, whose readers call back into the
 * Builder; references to objects and components are only queued. The second resolves that queue
 * when every object exists, so a reference may name something declared later. _at holds the place
 * being read, for error texts and for each queued reference, while _scopes keeps the names of
 * every placed template apart. A failed build keeps its first error and frees what it made.
 */
#include "content/builder.h"

#include <algorithm>

#include <snoot/content_limits.h>
#include <snoot/physics.h>
#include <snoot/scene.h>

#include "content/file_template.h"
#include "content/library_core.h"

namespace snoot::internal {

namespace {

// Empty parts are kept, so "a//b" gives three parts and Resolve can report the empty name.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true) {
        size_t end = path.find('/', begin);
        parts.push_back(path.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) return parts;
        begin = end + 1;
    }
}

}  // namespace

// On failure `roots` is left as it was. The code takes scope 0 to be this file's own and does not
// reset _scopes, so it relies on them being empty at the start.
bool Builder::Build(const FileTemplate& file, std::vector<GameObject*>& roots) {
    _scopes.push_back(Scope{&file, {}});
    for (const ObjectDesc& desc : file.Roots()) {
        GameObject* root = BuildObject(desc, nullptr, 0);
        if (!root) return FreeAll(), false;
        _scopes[0].roots.emplace_back(desc.name, root);
    }
    for (const Pending& pending : _pending) {
        // Puts back the place where the reference was read, so an error names the field that holds
        // it and not the last one built.
        _at = pending.at;
        GameObject* target = Resolve(pending);
        if (!target) return FreeAll(), false;
        if (pending.componentType.empty()) {
            pending.setObject(target);
        } else if (!pending.setComponent(*target)) {
            Error("object \"" + pending.path + "\" has no " + pending.componentType);
            return FreeAll(), false;
        }
    }
    roots.clear();
    for (auto& [name, root] : _scopes[0].roots) roots.push_back(root);
    // From here the objects belong to the caller; forgetting them keeps a later FreeAll from
    // destroying them.
    _made.clear();
    _childIndex.clear();
    return true;
}

// Returns null only after an error has been recorded, so callers just pass the failure up.
GameObject* Builder::BuildObject(const ObjectDesc& desc, GameObject* parent, size_t scope) {
    if (desc.instanceOf) {
        // The template's root and subtree are built in a scope of their own, then this file's placement and
        // field values go on top (a reference in an override is this file's, resolved in this file).
        size_t inner = _scopes.size();
        // Scopes are referred to by index, not by pointer, because nested templates push more of
        // them and may move the vector's elements.
        _scopes.push_back(Scope{desc.instanceOf, {}});
        const ObjectDesc& root = desc.instanceOf->Root();
        GameObject* object = BuildObject(root, parent, inner);
        if (!object) return nullptr;
        _scopes[inner].roots.emplace_back(root.name, object);
        // Runs after the template's root has had its own placement, so only what the instance sets
        // replaces the template's values; the name is always replaced.
        ApplyPlacement(desc, *object);
        for (const FieldOverride& o : desc.overrides) {
            Component& component = *object->Components()[o.componentIndex];
            _at = At{scope, object, &component, desc.path, o.type->typeName, ""};
            // A reference the template set on an overridden field must not be resolved over the new value (a
            // list would even be written through pointers into its old elements).
            std::erase_if(_pending, [&](const Pending& p) {
                return p.at.component == &component && o.fields.contains(p.at.field);
            });
            // Required fields are not checked here: an override may name just a few, and the full
            // check ran when the template's component was built.
            if (!ReadFields(*o.type, component, o.fields, false)) return nullptr;
        }
        return object;
    }
    // Templates placed in templates multiply: the count stops a file long before it fills memory.
    if (++_objects > kMostObjects) {
        // Error builds its text from _at, so the place has to be set before the call.
        _at = At{scope, nullptr, nullptr, desc.path, "", ""};
        return Error("the file makes more than " + std::to_string(kMostObjects) +
                     " objects (with the copies of the templates it places), more than the game can run"),
               nullptr;
    }
    GameObject* object = parent ? _scene.CreateObject(desc.name, parent) : _scene.CreateDetached(desc.name);
    // Recorded before any component is added, so a failure halfway through this object still lets
    // FreeAll find its root.
    if (!parent) _made.push_back(object);
    ApplyPlacement(desc, *object);
    for (const ComponentDesc& c : desc.components) {
        Component* component = object->AddComponent(c.type->createComponent());
        component->SetEnabled(c.enabled);
        _at = At{scope, object, component, desc.path, c.type->typeName, ""};
        // Only box colliders raise the count, and it runs across all scopes, so copies from
        // templates add up with the file's own.
        if (dynamic_cast<BoxCollider*>(component) && ++_colliders > kMostColliders)
            return Error("the file makes more than " + std::to_string(kMostColliders) +
                         " colliders (with the copies of the templates it places), more than the physics can "
                         "run"),
                   nullptr;
        if (!ReadFields(*c.type, *component, c.fields, true)) return nullptr;
    }
    // Children share their parent's scope, as they come from the same file; only an instance opens
    // a new one.
    for (const ObjectDesc& child : desc.children)
        if (!BuildObject(child, object, scope)) return nullptr;
    return object;
}

void Builder::ApplyPlacement(const ObjectDesc& desc, GameObject& object) {
    object.SetName(desc.name);
    if (desc.tag) object.SetTag(*desc.tag);
    if (desc.layer) object.SetLayer(*desc.layer);
    if (desc.active) object.SetActive(*desc.active);
    Transform& t = object.GetTransform();
    if (desc.position) t.SetLocalPosition(*desc.position);
    if (desc.rotation) t.SetLocalRotation(*desc.rotation);
    if (desc.scale) t.SetLocalScale(*desc.scale);
}

// Reads each JSON key through the type's matching field and refuses unknown keys, so a misspelt
// name fails the build instead of being ignored. Values go to the component itself unless its type
// supplies another target.
bool Builder::ReadFields(const TypeInfo& type, Component& component, const Json& fields, bool checkRequired) {
    void* target = type.fieldTarget ? type.fieldTarget(component) : static_cast<void*>(&component);
    for (auto& [key, value] : fields.items()) {
        _at.field = key;
        const FieldInfo* field = type.FindField(key);
        if (!field) return Error("unknown field (" + KnownFields(type) + ")"), false;
        // Set only while this field is being read; TemplateFile looks at it to choose how the
        // template is requested.
        _readOnUse = field->readOnUse;
        bool read = field->read(target, value, *this);
        _readOnUse = false;
        // A reader can fail by returning false or by reporting through the Builder, so both are
        // checked. The general message is used only when no more exact one was recorded.
        if (!read || !_error.empty()) {
            if (_error.empty()) Error("cannot read " + Describe(value));
            return false;
        }
    }
    if (checkRequired)
        for (const FieldInfo& field : type.fields)
            if (field.required && !fields.contains(field.name)) {
                _at.field = field.name;
                return Error("missing required field"), false;
            }
    // Cleared so that an error raised later for this component does not blame the last field read.
    _at.field.clear();
    return true;
}

// Follows a path from a root of the reference's own scope, or from the object holding the field if
// it starts with a dot part. From an object Door, "../Lamp/Bulb" goes up to Door's parent, down to
// Lamp and then to Bulb.
GameObject* Builder::Resolve(const Pending& pending) {
    const Scope& scope = _scopes[pending.at.scope];
    const std::string& path = pending.path;
    auto isScopeRoot = [&](GameObject* o) {
        return std::any_of(scope.roots.begin(), scope.roots.end(), [&](auto& r) { return r.second == o; });
    };
    if (path.empty()) return Error("empty object path"), nullptr;
    std::vector<std::string> parts = SplitPath(path);
    GameObject* at = nullptr;
    size_t i = 0;
    if (parts[0] == "." || parts[0] == "..") {
        // i stays 0 here, so the loop below handles the leading "." or ".." like any other part.
        at = pending.at.holder;  // relative to the object whose component holds the field
    } else {
        // Roots are matched by the names this file gives them (a renamed instance inside a template keeps
        // the template's name for the template's own paths).
        int count = 0;
        // Counting goes on after the first match, so the error can say how many roots share the
        // name.
        for (auto& [name, root] : scope.roots)
            if (name == parts[0] && count++ == 0) at = root;
        if (count == 0) return Error("no object \"" + path + "\""), nullptr;
        if (count > 1)
            return Error("object path \"" + path + "\" is ambiguous: " + std::to_string(count) +
                         " objects named \"" + parts[0] + "\""),
                   nullptr;
        i = 1;
    }
    for (; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part.empty()) return Error("object path \"" + path + "\" has an empty name"), nullptr;
        if (part == ".") continue;
        if (part == "..") {
            // A template's root may have a parent in the file that places it, but the template's
            // own paths must not climb out to it. Stopping at scope roots also keeps `at` from
            // becoming null at the top of the file.
            if (isScopeRoot(at)) return Error("object path \"" + path + "\" leaves the file"), nullptr;
            at = at->Parent();
            continue;
        }
        const auto& children = ChildrenByName(*at);
        auto named = children.find(part);
        if (named == children.end()) return Error("no object \"" + path + "\""), nullptr;
        if (named->second.count > 1)
            return Error("object path \"" + path + "\" is ambiguous: " + std::to_string(named->second.count) +
                         " objects named \"" + part + "\""),
                   nullptr;
        at = named->second.first;
    }
    return at;
}

// Each parent is indexed once, on first use, so many references below one large parent do not
// search its children again. The keys are views of the children's names, so no object may be
// renamed or removed while the index is in use.
const std::unordered_map<std::string_view, Builder::Named>& Builder::ChildrenByName(GameObject& parent) {
    auto [it, made] = _childIndex.try_emplace(&parent);
    if (made)
        for (Transform* t : parent.GetTransform().Children()) {
            Named& named = it->second[t->GetGameObject().Name()];
            // Keeps the first child of a name but counts them all, which is how Resolve recognises
            // an ambiguous path.
            if (named.count++ == 0) named.first = &t->GetGameObject();
        }
    return it->second;
}

std::string Builder::Place() const {
    return PlaceText(_core.Display(_scopes[_at.scope].file->File()), _at.objectPath, _at.typeName, _at.field);
}

// Later errors are dropped, since they may only follow from the first. Place() is read at once,
// while _at still points to the cause.
void Builder::Error(const std::string& message) {
    if (_error.empty()) _error = Place() + ": " + message;
}

void Builder::Report(const Problem& problem) {
    if (_error.empty()) _error = ProblemLine(problem, Place());
}

// Takes a copy of _at, because by the time the reference is resolved _at has moved on.
void Builder::ObjectRef(const std::string& path, std::function<void(GameObject*)> set) {
    _pending.push_back(Pending{_at, path, "", std::move(set), nullptr});
}

void Builder::ComponentRef(const std::string& path, std::string_view typeName,
                           std::function<bool(GameObject&)> set) {
    // The type name is also what tells Build to call the component setter; an object reference
    // leaves it empty.
    _pending.push_back(Pending{_at, path, std::string(typeName), nullptr, std::move(set)});
}

const Template* Builder::TemplateFile(const std::string& file) {
    Problem problem;
    const Template* t =
        _readOnUse ? _core.RequestTemplateOnUse(file, problem) : _core.RequestTemplate(file, problem);
    if (!t) Report(problem);
    return t;
}

const void* Builder::AssetFile(std::string_view kind, const std::string& file) {
    Problem problem;
    const void* asset = _core.RequestAsset(kind, file, problem);
    if (!asset) Report(problem);
    return asset;
}

const void* Builder::DataFile(std::string_view /*kind*/, std::string_view typeName, const std::string& file) {
    Problem problem;
    const void* data = _core.RequestData(typeName, file, problem);
    if (!data) Report(problem);
    return data;
}

// The index and the queue are emptied too, since both refer to objects destroyed here. _error is
// left alone, so the reason for the failure remains.
void Builder::FreeAll() {
    _childIndex.clear();
    for (GameObject* root : _made) _scene.DestroyDetached(root);
    _made.clear();
    _pending.clear();
}

}  // namespace snoot::internal
