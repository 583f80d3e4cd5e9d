/*
 * Turns a touched object into a contact type by testing its tag first and its component second.
 */
#include "game/nose/object_type_info.h"

#include <string>

#include <snoot/log.h>

namespace Level {

InteractType ReadInteractType(const snoot::GameObject& other) {
    // Untagged objects leave quietly here, before the lookup and its error line.
    if (!other.CompareTag(kInteractTag)) return {};
    const ObjectTypeInfo* info = other.GetComponent<ObjectTypeInfo>();
    if (!info) {
        snoot::LogError("object '" + other.Name() + "' is tagged Interact but has no Level.ObjectTypeInfo",
                        &other);
        return {};
    }
    return {true, info->type};
}

}  // namespace Level
