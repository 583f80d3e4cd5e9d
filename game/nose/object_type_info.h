// ObjectType and ObjectTypeInfo: what an object tagged "Interact" does to whatever it touches. The nose tip,
// monsters, enemies, the dog and bombs read the type of the other side of a contact.
#pragma once

#include <cstdint>

#include <snoot/component.h>
#include <snoot/reflect.h>

namespace Level {

enum class ObjectType : int32_t {
    ReturnedNose = 0,         // the nose retracts
    KillAll = 1,              // fatal for the nose (unless protected), monsters, enemies and the dog
    MonsterAndEnemyKill = 2,  // kills monsters and enemies; the nose retracts a moment later
    NonInteract = 3,          // a puff and a sound only
};

inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kInteractTag = "Interact";

class ObjectTypeInfo final : public snoot::Component {
    SNOOT_COMPONENT("Level.ObjectTypeInfo")
  public:
    ObjectType type = ObjectType::ReturnedNose;

    static void Describe(snoot::Fields<ObjectTypeInfo>& f) { f.Field("type", &ObjectTypeInfo::type); }
};

// The type an "Interact" object carries; empty when the object is not tagged "Interact" or has no
// ObjectTypeInfo (a content slip: such an object is then treated as harmless, and one error line says where).
struct InteractType {
    bool present = false;
    ObjectType type = ObjectType::ReturnedNose;
};
InteractType ReadInteractType(const snoot::GameObject& other);

}  // namespace Level

SNOOT_ENUM(Level::ObjectType, {"ReturnedNose", Level::ObjectType::ReturnedNose},
           {"KillAll", Level::ObjectType::KillAll},
           {"MonsterAndEnemyKill", Level::ObjectType::MonsterAndEnemyKill},
           {"NonInteract", Level::ObjectType::NonInteract});
