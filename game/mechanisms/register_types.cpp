/*
 * Makes the mechanism components known to the type registry, with one RegisterComponent call for
 * each class. The headers above supply the complete class types that the template calls need, so a
 * class takes both an include and a line in the function. The function keeps no state of its own
 * and only writes to the registry it is given.
 */
#include "game/mechanisms/register_types.h"

#include "game/mechanisms/anvil_controller.h"
#include "game/mechanisms/blast_fade.h"
#include "game/mechanisms/bomb_trigger_controller.h"
#include "game/mechanisms/box_gloves_trigger.h"
#include "game/mechanisms/chain_move_controller.h"
#include "game/mechanisms/chain_trigger_moving.h"
#include "game/mechanisms/chest_trigger_controller.h"
#include "game/mechanisms/destroy_trigger.h"
#include "game/mechanisms/dog_fall_controller.h"
#include "game/mechanisms/goal_banner.h"
#include "game/mechanisms/hook_collision_controller.h"
#include "game/mechanisms/lazer_controller.h"
#include "game/mechanisms/luke_and_rope_controll.h"
#include "game/mechanisms/monster_and_enemy_trigger_controller.h"
#include "game/mechanisms/move_platform_controller.h"
#include "game/mechanisms/move_spikes_controller.h"
#include "game/mechanisms/nose_items_setter.h"
#include "game/mechanisms/pizza_trigger.h"
#include "game/mechanisms/required_steps.h"
#include "game/mechanisms/rod_links.h"
#include "game/mechanisms/rod_trigger_controller.h"
#include "game/mechanisms/rope_trigger.h"
#include "game/mechanisms/screen_edge.h"
#include "game/mechanisms/stuck_watch.h"

namespace Level {

// Adds to the caller's registry and returns nothing. A new mechanism component is added here as
// well as in its own files.
void RegisterMechanismTypes(snoot::TypeRegistry& r) {
    r.RegisterComponent<MonsterAndEnemyTriggerController>();
    r.RegisterComponent<PizzaTrigger>();
    r.RegisterComponent<RodTriggerController>();
    r.RegisterComponent<DogFallController>();
    r.RegisterComponent<RopeTrigger>();
    // A marker with no fields to describe; other code finds it by its type, as FindPlayArea does
    // to measure the screen.
    r.RegisterComponent<ScreenEdge>();
    r.RegisterComponent<MovePlatformController>();
    r.RegisterComponent<MoveSpikesController>();
    r.RegisterComponent<LazerController>();
    r.RegisterComponent<AnvilController>();
    r.RegisterComponent<LukeAndRopeControll>();
    r.RegisterComponent<BombTriggerController>();
    r.RegisterComponent<BlastFade>();
    r.RegisterComponent<ChainMoveController>();
    r.RegisterComponent<ChainTriggerMoving>();
    r.RegisterComponent<HookCollisionController>();
    r.RegisterComponent<ChestTriggerController>();
    r.RegisterComponent<DestroyTrigger>();
    r.RegisterComponent<BoxGlovesTrigger>();
    r.RegisterComponent<NoseItemsSetter>();
    // Works from the gameplay screen rather than from a device, as RodLinks below does.
    r.RegisterComponent<StuckWatch>();
    r.RegisterComponent<GoalBanner>();
    r.RegisterComponent<RodLinks>();
    // Read by tools and without effect on play, yet it has fields filled from level data like the
    // others.
    r.RegisterComponent<RequiredSteps>();
}

}  // namespace Level
