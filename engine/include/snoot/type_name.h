// Full type names of component classes ("Namespace.Class"), used in log lines and scene files.
//
// Every concrete component class names itself once, inside its body:
//   class SavesController : public Singleton<SavesController> { SNOOT_COMPONENT("Level.SavesController") ...
//   };
// The macro gives the class a static kTypeName and overrides Component::TypeName().
#pragma once

#include <string_view>

#define SNOOT_COMPONENT(FullName)                           \
  public:                                                   \
    static constexpr std::string_view kTypeName = FullName; \
    std::string_view TypeName() const override {            \
        return kTypeName;                                   \
    }                                                       \
                                                            \
  private:
