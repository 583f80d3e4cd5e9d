/*
 * Hands the nose and camera components to the engine's type registry, one call per class. A
 * component class added here needs its own include and its own call in this function, or the
 * function leaves it unregistered.
 */
#include "game/nose/register_types.h"

#include "game/nose/camera_focus.h"
#include "game/nose/camera_follower.h"
#include "game/nose/line_render_drawer.h"
#include "game/nose/nose_interaction_with_objects.h"
#include "game/nose/nose_move.h"
#include "game/nose/object_type_info.h"
#include "game/nose/stone_collider_controller.h"

namespace Level {

void RegisterNoseTypes(snoot::TypeRegistry& r) {
    r.RegisterComponent<LineRenderDrawer>();
    r.RegisterComponent<NoseMove>();
    r.RegisterComponent<ObjectTypeInfo>();
    r.RegisterComponent<NoseInteractionWithObjects>();
    r.RegisterComponent<CameraFollower>();
    r.RegisterComponent<CameraFocus>();
    r.RegisterComponent<StoneColliderController>();
}

}  // namespace Level
