/*
 * Turns parsed JSON into typed values and keeps the registry of reflected types. ReadObjectFields
 * looks up each JSON key in a TypeInfo and hands the value to that field's own reader, while
 * failures go to the shared ReadContext as text and come back as false. TypeRegistry::Add files
 * each TypeInfo under its type name.
 */
#include <snoot/reflect.h>

#include <cstdio>
#include <cstdlib>

#include <snoot/outside_text.h>

namespace snoot {

namespace internal {

std::string Describe(const Json& v) {
    return JsonPrefix(v);
}

std::string OutsideLine(double outside, Within range) {
    auto shown = [](double x) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", x);
        return std::string(text);
    };
    return shown(outside) + " is beyond what the game can run (allowed " + shown(range.lo) + " to " +
           shown(range.hi) + ")";
}

// Writes `out` only on success. A string of the wrong form falls through to the same error as a
// value of the wrong type.
bool ReadColor(const Json& v, Color& out, ReadContext& ctx) {
    // "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] with channels 0..1.
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
        if (ok) {
            // The digit check above has passed, so stoi cannot throw here. In "#FF8000", byte(3)
            // reads "80", which is 128 / 255, about 0.502.
            auto byte = [&](size_t at) {
                return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
            };
            out = Color{byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
            return true;
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        bool ok = true;
        for (auto& c : v) ok = ok && c.is_number();
        if (ok) {
            out = Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                        v.size() == 4 ? v[3].get<float>() : 1.0f};
            return true;
        }
    }
    ctx.Error("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got " + Describe(v));
    return false;
}

// Stops at the first failure, so fields read before it have already been written to the instance.
bool ReadObjectFields(const TypeInfo& info, void* instance, const Json& v, ReadContext& ctx) {
    if (!v.is_object()) return ctx.Error("expected an object, got " + Describe(v)), false;
    for (auto& [key, value] : v.items()) {
        const FieldInfo* f = info.FindField(key);
        if (!f) return ctx.Error("unknown field \"" + key + "\""), false;
        if (!f->read(instance, value, ctx)) return false;
    }
    // Only presence is left to check, as the loop above has already read every value that is
    // there.
    for (auto& f : info.fields)
        if (f.required && !v.contains(f.name)) return ctx.Error("missing field \"" + f.name + "\""), false;
    return true;
}

}  // namespace internal

void TypeRegistry::Add(TypeInfo info) {
    // A second type under the same name ends the program instead of replacing the first.
    if (_types.count(info.typeName)) {
        std::fprintf(stderr, "snoot: type %s registered twice\n", info.typeName.c_str());
        std::abort();
    }
    std::string name = info.typeName;
    _types.emplace(std::move(name), std::move(info));
}

}  // namespace snoot
