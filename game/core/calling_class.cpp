#include "game/core/calling_class.h"

#include <functional>
#include <set>
#include <vector>

namespace Core {

namespace {
std::set<std::string, std::less<>>& Registry() {
    static std::set<std::string, std::less<>> names;
    return names;
}

// The qualified name of the function in a compiler spelling such as
// "std::map<int, int> Ns::C::R(std::map<int, int>) const [with T = int]" or "Ns::C::M() const::<lambda()>".
std::string_view QualifiedFunctionName(std::string_view spelling) {
    if (size_t with = spelling.rfind(" [with "); with != std::string_view::npos)
        spelling = spelling.substr(0, with);
    if (size_t lambda = spelling.find("::<lambda"); lambda != std::string_view::npos)
        spelling = spelling.substr(0, lambda);  // the function the lambda is written in
    size_t close = spelling.rfind(')');
    if (close == std::string_view::npos) return spelling;
    // Back to the '(' that opens the parameter list.
    size_t open = close;
    for (int depth = 0; open-- > 0;) {
        if (spelling[open] == ')') ++depth;
        if (spelling[open] == '(' && depth-- == 0) break;
    }
    if (open == std::string_view::npos) return spelling;
    // Back over the name to the space that ends the return type (none for constructors).
    size_t begin = open;
    int angle = 0;
    if (spelling.substr(0, open).ends_with("operator()")) begin -= 2;
    while (begin > 0) {
        char c = spelling[begin - 1];
        if (c == '>') ++angle;
        if (c == '<') --angle;
        if (c == ' ' && angle == 0) break;
        --begin;
    }
    return spelling.substr(begin, open - begin);
}

// "Ns::B<T>::F" -> {"Ns", "B", "F"}: split at top-level "::", template arguments dropped.
std::vector<std::string> Segments(std::string_view name) {
    std::vector<std::string> out(1);
    int angle = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<') ++angle;
        if (c == '>') --angle;
        if (angle == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out.emplace_back();
            ++i;
            continue;
        }
        if (angle == 0 && c != '>') out.back() += c;
    }
    return out;
}
}  // namespace

void RegisterClassName(std::string_view fullName) {
    Registry().emplace(fullName);
}

bool IsRegisteredClassName(std::string_view fullName) {
    return Registry().contains(fullName);
}

namespace Extensions {

std::string NameOfCallingClass(const CallerLocation& caller) {
    std::vector<std::string> segments = Segments(QualifiedFunctionName(caller.function_name()));
    std::string scope;
    bool isClass = false;
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        scope += (i ? "." : "") + segments[i];
        // Nothing nests inside a class but classes, so once a registered class encloses it, so is the rest.
        isClass = isClass || IsRegisteredClassName(scope);
    }
    return isClass ? scope : segments.back();
}

}  // namespace Extensions

}  // namespace Core
