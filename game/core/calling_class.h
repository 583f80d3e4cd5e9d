// NameOfCallingClass: the full name ("Ns.Class") of the class whose code called the code that asks.
//
// How: C++ has no run-time view of the call stack, so the frame is handed in. The code that wants to know its
// caller takes a CallerLocation defaulted to CallerLocation::current() — a default argument is evaluated at
// each call site, so it describes the caller's function — and passes it on:
//
//   void Audit(std::string_view what, Core::CallerLocation from = Core::CallerLocation::current()) {
//       snoot::LogInfo(std::string(what) + " by " + Core::Extensions::NameOfCallingClass(from));
//   }
//
// The location's function name, as the compiler spells it ("void Level::SavesController::Save()"), gives the
// calling function's qualified name. Whether its enclosing scope is a class or a namespace the spelling does
// not tell, so classes are made known by a registry: RegisterClassName("Level.SavesController"), or
// RegisterClassName<T>() for a class with kTypeName. When the enclosing scope or a scope around it is a
// registered class, the whole enclosing scope is the declaring class (a nested class counts:
// "Ns.Outer.Inner"); otherwise the function counts as having no declaring class and its own name is returned
// ("Save"). A lambda counts as code of the function it is written in; template arguments are dropped
// ("Ns.Box").
//
// Limits: only the frame handed in is seen — a caller that does not forward its own location cannot be looked
// through, and no platform frame needs skipping because the location is always taken in game code; a class
// that is not registered reads as a namespace; overloaded operators whose symbol holds '<', '>' or '(' (other
// than operator()) are not parsed. Nothing in the game calls this; it is a diagnostic aid.
#pragma once

#include <string>
#include <string_view>
#include <version>
#if __has_include(<source_location>)
#include <source_location>
#endif

namespace Core {

#if defined(__cpp_lib_source_location)
using CallerLocation = std::source_location;
inline constexpr bool kCallerLocationIsQualified = true;
#else
// Compilers or libraries without std::source_location (clang before 15 over libstdc++, libc++ 13) still give
// the bare name of the calling function, so a caller reads as having no declaring class.
struct CallerLocation {
    static constexpr CallerLocation current(const char* function = __builtin_FUNCTION()) noexcept {
        return CallerLocation{function};
    }
    constexpr const char* function_name() const noexcept { return function; }
    const char* function = "";
};
inline constexpr bool kCallerLocationIsQualified = false;
#endif

// Makes a class known by its full dotted name ("Level.SavesController"). Registering twice is harmless.
void RegisterClassName(std::string_view fullName);
template <class C>
void RegisterClassName() {
    RegisterClassName(C::kTypeName);
}
bool IsRegisteredClassName(std::string_view fullName);

namespace Extensions {
std::string NameOfCallingClass(const CallerLocation& caller);
}  // namespace Extensions

}  // namespace Core
