// Scene files can fill a field that holds a scene item of any kind (snoot::Ref<snoot::Object>): the JSON is
// an object path of the same file, as for other references, and the item is the menu component on that
// object when it carries one, else the object itself (which no menu list takes for a menu).
#pragma once

#include <snoot/game_object.h>
#include <snoot/object.h>
#include <snoot/reflect.h>

#include "game/menus/menu_interfaces.h"

namespace snoot {

template <>
inline bool ReadField<Ref<Object>>(const Json& v, Ref<Object>& out, ReadContext& ctx) {
    if (v.is_null()) return out.Reset(), true;
    if (!v.is_string()) return ctx.Error("expected an object path, got " + internal::Describe(v)), false;
    Ref<Object>* slot = &out;
    ctx.ObjectRef(v.get<std::string>(), [slot](GameObject* o) {
        *slot = Ref<Object>(o);
        if (!o) return;
        for (const auto& c : o->Components())
            if (dynamic_cast<Menus::IUIMenu*>(c.get())) {
                *slot = Ref<Object>(c.get());
                return;
            }
    });
    return true;
}

}  // namespace snoot
