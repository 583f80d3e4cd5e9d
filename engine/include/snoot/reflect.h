// Field registration: how a component (or a data asset) class tells the scene loader its fields.
//
// Each class lists its fields once, in a static Describe function, and the program registers each class once
// in an explicit list (no static-initialiser tricks):
//
//   class UiController : public Core::Singleton<UiController> {
//       SNOOT_COMPONENT("Level.UiController")
//   public:
//       float loadDelay = 1;
//       snoot::Ref<snoot::GameObject> loadingScreen;
//       static void Describe(snoot::Fields<UiController>& f) {
//           f.Field("loadDelay", &UiController::loadDelay);
//           f.Field("loadingScreen", &UiController::loadingScreen, snoot::Required);
//       }
//   };
//   registry.RegisterComponent<UiController>();   // in the game's registration list
//
// Field kinds: bool, int, float, double, std::string, enums listed with SNOOT_ENUM, Vec2, Vec3, Color,
// std::vector of any kind, Ref<GameObject> and Ref<SomeComponent> (an object path in the same file), const
// Template* (a template file), AssetRef<A> (an asset file of a registered asset kind, or a data asset file
// when A has a kTypeName). The JSON forms are documented in content/README.md. A reader reports a wrong value
// through ReadContext::Error and returns false. The content loader (snoot/content.h) is the ReadContext of
// the game.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <snoot/component.h>
#include <snoot/game_object.h>
#include <snoot/math.h>
#include <snoot/object.h>

namespace snoot {

class Template;

using Json = nlohmann::json;

// What a field reader may ask of the loader while it reads one field.
class ReadContext {
  public:
    virtual ~ReadContext() = default;
    // A problem with the current field's value ("expected a number, got \"abc\"").
    virtual void Error(const std::string& message) = 0;
    // Resolved after the whole file is built. `path` names an object of the same file: "Canvas/PlayButton".
    virtual void ObjectRef(const std::string& path, std::function<void(GameObject*)> set) = 0;
    // As ObjectRef, then `set` picks the component on that object; it returns false when there is none.
    virtual void ComponentRef(const std::string& path, std::string_view typeName,
                              std::function<bool(GameObject&)> set) = 0;
    // Another content file; nullptr (after an Error) when it is missing or broken.
    virtual const Template* TemplateFile(const std::string& file) = 0;
    virtual const void* AssetFile(std::string_view kind, const std::string& file) = 0;
    // A data asset file that must hold the data type `typeName` (a class registered with RegisterData), so
    // the pointer can be cast to that class safely. Readers that do not check types may keep the default.
    virtual const void* DataFile(std::string_view kind, std::string_view typeName, const std::string& file) {
        (void)typeName;
        return AssetFile(kind, file);
    }
};

// The asset kind a class is loaded as: A::kAssetKind unless specialised (for types defined elsewhere).
// A class that also names itself with kTypeName is a data asset (registered with RegisterData): its files are
// read by the loader itself and must hold exactly that type.
template <class A>
struct AssetKind {
    static constexpr std::string_view value = A::kAssetKind;
    static constexpr std::string_view typeName = [] {
        if constexpr (requires { A::kTypeName; })
            return std::string_view(A::kTypeName);
        else
            return std::string_view();
    }();
};

// A reference to a loaded asset of kind A.
template <class A>
struct AssetRef {
    const A* asset = nullptr;
    const A* operator->() const { return asset; }
    const A& operator*() const { return *asset; }
    explicit operator bool() const { return asset != nullptr; }
    bool operator==(const AssetRef&) const = default;
};

// Enum names for the loader: specialise through SNOOT_ENUM(Type, {"Name", Type::Name}, ...).
template <class E>
struct EnumNames;

// Use at global scope.
#define SNOOT_ENUM(EnumType, ...)                                                           \
    template <>                                                                             \
    struct snoot::EnumNames<EnumType> {                                                     \
        static const std::vector<std::pair<std::string_view, EnumType>>& Values() {         \
            static const std::vector<std::pair<std::string_view, EnumType>> v{__VA_ARGS__}; \
            return v;                                                                       \
        }                                                                                   \
    }

namespace internal {
std::string Describe(const Json& v);  // a short rendering of a JSON value for error lines
// Whether a number read from a file fits a member of type M (a double fits a float only up to its largest).
template <class M>
bool FitsFloat(double x) {
    return x >= -static_cast<double>(std::numeric_limits<M>::max()) &&
           x <= static_cast<double>(std::numeric_limits<M>::max());
}
template <class T, class = void>
struct HasEnumNames : std::false_type {};
template <class T>
struct HasEnumNames<T, std::void_t<decltype(EnumNames<T>::Values())>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Type = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Type = T;
};
template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {
    using Type = T;
};
bool ReadColor(const Json& v, Color& out, ReadContext& ctx);
template <class M>
bool ReadStruct(const Json& v, M& out, ReadContext& ctx);
}  // namespace internal

template <class T>
class Fields;

// Reads one JSON value into a member of kind M. Specialise for new kinds.
template <class M>
bool ReadField(const Json& v, M& out, ReadContext& ctx) {
    using internal::Describe;
    if constexpr (std::is_same_v<M, bool>) {
        if (!v.is_boolean()) return ctx.Error("expected true or false, got " + Describe(v)), false;
        out = v.get<bool>();
    } else if constexpr (std::is_enum_v<M>) {
        static_assert(internal::HasEnumNames<M>::value, "list the enum's names with SNOOT_ENUM");
        if (!v.is_string()) return ctx.Error("expected a name, got " + Describe(v)), false;
        for (auto& [name, value] : EnumNames<M>::Values())
            if (name == v.get<std::string>()) return out = value, true;
        std::string names;
        for (auto& [name, value] : EnumNames<M>::Values())
            names += (names.empty() ? "" : ", ") + std::string(name);
        return ctx.Error("unknown name " + Describe(v) + " (one of: " + names + ")"), false;
    } else if constexpr (std::is_integral_v<M>) {
        if (!v.is_number_integer()) return ctx.Error("expected a whole number, got " + Describe(v)), false;
        // A number the member cannot hold is refused, not wrapped: 4294967297 must not become 1.
        bool fits = v.is_number_unsigned()
                        ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<M>::max())
                        : std::in_range<M>(v.get<int64_t>());
        if (!fits)
            return ctx.Error("number out of range: " + Describe(v) + " (allowed " +
                             std::to_string(std::numeric_limits<M>::min()) + ".." +
                             std::to_string(std::numeric_limits<M>::max()) + ")"),
                   false;
        out = v.get<M>();
    } else if constexpr (std::is_floating_point_v<M>) {
        if (!v.is_number()) return ctx.Error("expected a number, got " + Describe(v)), false;
        // A number the member cannot hold is refused: 1e300 must not become infinity (or worse).
        if (!internal::FitsFloat<M>(v.get<double>()))
            return ctx.Error("number out of range: " + Describe(v)), false;
        out = v.get<M>();
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (!v.is_string()) return ctx.Error("expected a text, got " + Describe(v)), false;
        out = v.get<std::string>();
    } else if constexpr (std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3>) {
        constexpr size_t n = std::is_same_v<M, Vec2> ? 2 : 3;
        bool ok = v.is_array() && (v.size() == n || (n == 3 && v.size() == 2));
        for (size_t i = 0; ok && i < v.size(); ++i)
            ok = v[i].is_number() && internal::FitsFloat<float>(v[i].get<double>());
        if (!ok)
            return ctx.Error("expected " + std::string(n == 2 ? "[x, y]" : "[x, y, z]") + ", got " +
                             Describe(v)),
                   false;
        out.x = v[0].get<float>();
        out.y = v[1].get<float>();
        if constexpr (n == 3) out.z = v.size() == 3 ? v[2].get<float>() : 0.0f;
    } else if constexpr (std::is_same_v<M, Color>) {
        return internal::ReadColor(v, out, ctx);
    } else if constexpr (std::is_same_v<M, const Template*>) {
        if (v.is_null()) return out = nullptr, true;
        if (!v.is_string()) return ctx.Error("expected a template file, got " + Describe(v)), false;
        out = ctx.TemplateFile(v.get<std::string>());
        return out != nullptr;
    } else if constexpr (internal::IsAssetRef<M>::value) {
        using A = typename internal::IsAssetRef<M>::Type;
        if (v.is_null()) return out.asset = nullptr, true;
        if (!v.is_string()) return ctx.Error("expected an asset file, got " + Describe(v)), false;
        std::string_view dataType;
        if constexpr (requires { AssetKind<A>::typeName; }) dataType = AssetKind<A>::typeName;
        const void* asset = dataType.empty()
                                ? ctx.AssetFile(AssetKind<A>::value, v.get<std::string>())
                                : ctx.DataFile(AssetKind<A>::value, dataType, v.get<std::string>());
        out.asset = static_cast<const A*>(asset);
        return out.asset != nullptr;
    } else if constexpr (internal::IsRef<M>::value) {
        using T = typename internal::IsRef<M>::Type;
        if (v.is_null()) return out.Reset(), true;
        if (!v.is_string()) return ctx.Error("expected an object path, got " + Describe(v)), false;
        M* slot = &out;
        if constexpr (std::is_same_v<T, GameObject>) {
            ctx.ObjectRef(v.get<std::string>(), [slot](GameObject* o) { *slot = Ref<GameObject>(o); });
        } else {
            static_assert(std::is_base_of_v<Component, T>, "Ref fields point to objects or components");
            ctx.ComponentRef(v.get<std::string>(), T::kTypeName, [slot](GameObject& o) {
                T* c = o.template GetComponent<T>();
                *slot = Ref<T>(c);
                return c != nullptr;
            });
        }
    } else if constexpr (internal::IsVector<M>::value) {
        if (!v.is_array()) return ctx.Error("expected a list, got " + Describe(v)), false;
        out.clear();
        out.resize(v.size());  // sized first: deferred references keep pointing at their element
        for (size_t i = 0; i < v.size(); ++i)
            if (!ReadField(v[i], out[i], ctx)) return false;
    } else if constexpr (requires { M::Describe(std::declval<Fields<M>&>()); }) {
        return internal::ReadStruct<M>(v, out, ctx);
    } else {
        static_assert(sizeof(M) == 0, "no reader for this field kind");
    }
    return true;
}

// Required: the file must give the field. ReadOnUse (a component's template field, or a list of them): the
// named file is found when the field is read, but read, checked and trial-built only when it is first built
// or asked Template::Ready, so a long level list costs nothing until a level is played.
enum FieldFlags { Optional = 0, Required = 1, ReadOnUse = 2 };
constexpr FieldFlags operator|(FieldFlags a, FieldFlags b) {
    return static_cast<FieldFlags>(static_cast<int>(a) | static_cast<int>(b));
}

// One registered field: its name and how to read it into an instance.
struct FieldInfo {
    std::string name;
    bool required = false;
    bool readOnUse = false;
    std::function<bool(void* instance, const Json& value, ReadContext& ctx)> read;
};

struct TypeInfo {
    std::string typeName;
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> createComponent;  // components
    // The address the field readers expect for a component made by createComponent: the class itself, which
    // is not the Component base's address when the class has more than one base.
    std::function<void*(Component&)> fieldTarget;
    std::function<std::shared_ptr<void>()> createData;  // data assets
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view name) const {
        for (auto& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }
};

// The range a number field (or each coordinate of a vector field) must lie in: what the engine can run (a box
// the physics can hold, a particle count that fits in memory). A value outside is refused where it is
// written.
struct Within {
    double lo;
    double hi;
};

namespace internal {
template <class M>
bool IsWithin(const M& value, Within range, double& outside) {
    auto check = [&](double x) {
        if (x >= range.lo && x <= range.hi) return true;
        outside = x;
        return false;
    };
    if constexpr (std::is_arithmetic_v<M>) {
        return check(static_cast<double>(value));
    } else if constexpr (std::is_same_v<M, Vec2>) {
        return check(value.x) && check(value.y);
    } else {
        static_assert(std::is_same_v<M, Vec3>, "a range limits numbers and vectors only");
        return check(value.x) && check(value.y) && check(value.z);
    }
}
std::string OutsideLine(double outside, Within range);
}  // namespace internal

template <class T>
class Fields {
  public:
    explicit Fields(TypeInfo& info) : _info(info) {}
    template <class M, class Owner>
    Fields& Field(const char* name, M Owner::*member, FieldFlags flags = Optional) {
        static_assert(std::is_base_of_v<Owner, T>, "the member must belong to the class or a base");
        FieldInfo f;
        f.name = name;
        f.required = (flags & Required) != 0;
        f.readOnUse = (flags & ReadOnUse) != 0;
        f.read = [member](void* instance, const Json& v, ReadContext& ctx) {
            return ReadField(v, static_cast<T*>(instance)->*member, ctx);
        };
        _info.fields.push_back(std::move(f));
        return *this;
    }
    template <class M, class Owner>
    Fields& Field(const char* name, M Owner::*member, Within range, FieldFlags flags = Optional) {
        Field(name, member, flags);
        _info.fields.back().read = [member, range](void* instance, const Json& v, ReadContext& ctx) {
            M& out = static_cast<T*>(instance)->*member;
            if (!ReadField(v, out, ctx)) return false;
            double outside = 0;
            if (internal::IsWithin(out, range, outside)) return true;
            ctx.Error(internal::OutsideLine(outside, range));
            return false;
        };
        return *this;
    }

  private:
    TypeInfo& _info;
};

namespace internal {
bool ReadObjectFields(const TypeInfo& info, void* instance, const Json& v, ReadContext& ctx);
// A plain struct with its own Describe, written as a JSON object inside a field (a list of skins, …).
template <class M>
bool ReadStruct(const Json& v, M& out, ReadContext& ctx) {
    static const TypeInfo info = [] {
        TypeInfo i;
        Fields<M> f(i);
        M::Describe(f);
        return i;
    }();
    return ReadObjectFields(info, &out, v, ctx);
}
}  // namespace internal

// Every loadable class, by full type name. Registering a name twice is a programmer error (fails at once).
class TypeRegistry {
  public:
    template <class T>
    void RegisterComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo info;
        info.typeName = std::string(T::kTypeName);
        info.isComponent = true;
        info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
        info.fieldTarget = [](Component& c) -> void* { return static_cast<T*>(&c); };
        Fields<T> f(info);
        if constexpr (requires { T::Describe(f); }) T::Describe(f);
        Add(std::move(info));
    }
    // Data assets (catalogues, skeleton data, …): plain classes with `static constexpr std::string_view
    // kAssetKind` and `kTypeName`, read from their own JSON files.
    template <class T>
    void RegisterData() {
        TypeInfo info;
        info.typeName = std::string(T::kTypeName);
        info.createData = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        Fields<T> f(info);
        if constexpr (requires { T::Describe(f); }) T::Describe(f);
        Add(std::move(info));
    }
    const TypeInfo* Find(std::string_view typeName) const {
        auto it = _types.find(std::string(typeName));
        return it == _types.end() ? nullptr : &it->second;
    }
    const std::map<std::string, TypeInfo>& All() const { return _types; }

  private:
    void Add(TypeInfo info);
    std::map<std::string, TypeInfo> _types;
};

}  // namespace snoot
