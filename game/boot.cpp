/*
 * Joins the executable to the game: it fills the type registry and the character art, then starts,
 * swaps, counts and inspects levels. The level calls go through Progression, which finds the
 * levels controller or gives null, and they turn null into false or 0. Progress and the controller
 * check read scene objects directly instead. Nothing is cached here, so each answer reflects the
 * scene at the time of the call.
 */
#include "game/boot.h"

#include <snoot/engine_types.h>

#include "game/core/core_types.h"
#include "game/decor/register_types.h"
#include "game/level/level_global_state_controller.h"
#include "game/level/level_info_holder.h"
#include "game/level/level_local_state_controller.h"
#include "game/level/levels_controller.h"
#include "game/level/register_types.h"
#include "game/level/ui_controller.h"
#include "game/mechanisms/register_types.h"
#include "game/menus/register_types.h"
#include "game/nose/register_types.h"
#include "game/render/character_art.h"
#include "game/render/register_types.h"
#include "game/save/saves_controller.h"
#include "game/skins/register_types.h"

namespace Game {

void RegisterTypes(snoot::TypeRegistry& registry) {
    snoot::RegisterEngineTypes(registry);
    Core::RegisterCoreTypes(registry);
    Level::RegisterLevelTypes(registry);
    Level::RegisterNoseTypes(registry);
    Level::RegisterMechanismTypes(registry);
    Skins::RegisterSkinsTypes(registry);
    Decor::RegisterDecorTypes(registry);
    Menus::RegisterMenusTypes(registry);
    Render::RegisterRenderTypes(registry);
}

// Separate from RegisterTypes because the art goes into a running engine's Characters(), while
// types need only a registry.
void RegisterArt(snoot::Engine& engine) {
    Render::RegisterCharacterArt(engine.Characters());
}

namespace {
Level::LevelsController* Progression() {
    // Asked without logging: a scene without levels (the demo) is a fine answer here.
    if (!Level::LevelsController::InstanceIsNotNull() &&
        !snoot::Engine::Current().GetScene().FindFirstObjectOfType<Level::LevelsController>())
        return nullptr;
    // Reached only when an instance is registered or the current scene holds a controller.
    return Level::LevelsController::Instance().Get();
}
}  // namespace

bool StartLevel(int index) {
    Level::LevelsController* levels = Progression();
    if (!levels || index < 0 || index >= static_cast<int>(levels->Levels().size())) return false;
    levels->LoadCustomLevel(index);
    return true;
}

// Only fills the slot; StartLevel has to be called to play it. The slot is given the address of
// `level`, so the caller must keep that template alive for as long as the slot may be used.
bool ReplaceLevel(int index, const snoot::Template& level) {
    Level::LevelsController* levels = Progression();
    if (!levels || index < 0 || index >= static_cast<int>(levels->levels.size())) return false;
    levels->levels[static_cast<size_t>(index)] = &level;
    return true;
}

// The two numbers are looked up independently and each stays 0 when its object is absent. A scene
// without a level therefore reads 0 of 0, which must not be taken for a win.
LevelProgress CurrentLevelProgress() {
    LevelProgress p;
    auto& scene = snoot::Engine::Current().GetScene();
    if (auto* state = scene.FindFirstObjectOfType<Level::LevelLocalStateController>())
        p.taken = state->WinObjectsCount();
    // Pizza levels count pizza; every other level type takes its target from the monster count.
    if (auto* info = scene.FindFirstObjectOfType<Level::LevelInfoHolder>())
        p.target =
            info->levelType == Level::LevelTypeEnum::Pizza ? info->PizzaTakeForWin : info->MontersKillForWin;
    return p;
}

int LevelCount() {
    Level::LevelsController* levels = Progression();
    return levels ? static_cast<int>(levels->Levels().size()) : 0;
}

std::string MissingControllers(const snoot::Scene& scene) {
    const bool holdsALevel = scene.FindFirstObjectOfType<Level::LevelInfoHolder>() ||
                             scene.FindFirstObjectOfType<Level::LevelLocalStateController>();
    // A levels controller alone is enough to make the scene subject to the check, even with no
    // level in it yet.
    if (!holdsALevel && !scene.FindFirstObjectOfType<Level::LevelsController>()) return "";
    std::string missing;
    auto need = [&](bool there, const char* name) {
        // The separator goes in front of every name but the first: with only the saves and levels
        // controllers present, the result is "Level.LevelGlobalStateController,
        // Level.UiController".
        if (!there) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    need(scene.FindFirstObjectOfType<Level::SavesController>(), "Level.SavesController");
    need(scene.FindFirstObjectOfType<Level::LevelsController>(), "Level.LevelsController");
    need(scene.FindFirstObjectOfType<Level::LevelGlobalStateController>(),
         "Level.LevelGlobalStateController");
    need(scene.FindFirstObjectOfType<Level::UiController>(), "Level.UiController");
    return missing;
}

}  // namespace Game
