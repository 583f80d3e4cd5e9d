/*
 * Hands the classes of the level flow, the screens, the saves and the effects to the registry it
 * is given, one call per class. No names are passed here: a component's name, such as
 * "Level.MoveBg", stands in the SNOOT_COMPONENT line of its own class. The calls are grouped by
 * purpose and none uses the result of another. A new class needs its header included above and a
 * call of its own in the matching group.
 */
#include "game/level/register_types.h"

#include "game/level/animation_controller.h"
#include "game/level/celebration.h"
#include "game/level/coin_move.h"
#include "game/level/coin_move_manager.h"
#include "game/level/colour_safe_mark.h"
#include "game/level/congrats_canvas.h"
#include "game/level/control_keys.h"
#include "game/level/controls_panel.h"
#include "game/level/device_glyph.h"
#include "game/level/end_game_canvas.h"
#include "game/level/game_play_menu.h"
#include "game/level/game_settings.h"
#include "game/level/ghost_hint.h"
#include "game/level/ghost_path.h"
#include "game/level/global_sound_manager.h"
#include "game/level/level_animations_controller.h"
#include "game/level/level_global_state_controller.h"
#include "game/level/level_help.h"
#include "game/level/level_info_holder.h"
#include "game/level/level_local_state_controller.h"
#include "game/level/level_text.h"
#include "game/level/levels_controller.h"
#include "game/level/levels_menu.h"
#include "game/level/links_container.h"
#include "game/level/load_canvas.h"
#include "game/level/main_canvas.h"
#include "game/level/move_bg.h"
#include "game/level/pause_menu.h"
#include "game/level/player_settings.h"
#include "game/level/screen_shake.h"
#include "game/level/screen_wipe.h"
#include "game/level/settings_canvas.h"
#include "game/level/sound_button.h"
#include "game/level/tutorial_guide.h"
#include "game/level/ui_controller.h"
#include "game/level/win_canvas.h"
#include "game/save/coins_manager.h"
#include "game/save/coins_text.h"
#include "game/save/saves_controller.h"

namespace Level {

void RegisterLevelTypes(snoot::TypeRegistry& r) {
    // Saves and coins.
    r.RegisterComponent<SavesController>();
    r.RegisterComponent<CoinsManager>();
    r.RegisterComponent<CoinsText>();
    r.RegisterComponent<LevelText>();
    // Level progression and outcome.
    r.RegisterComponent<LevelsController>();
    // MagicButtons has no header of its own in the list above; its declaration comes in through
    // one of the others.
    r.RegisterComponent<MagicButtons>();
    r.RegisterComponent<LevelInfoHolder>();
    r.RegisterComponent<LevelLocalStateController>();
    r.RegisterComponent<LevelGlobalStateController>();
    // Screens.
    r.RegisterComponent<UiController>();
    // LoadCanvas and MainCanvas also derive from IUiCanvas, but only the concrete classes are
    // registered, not that interface.
    r.RegisterComponent<LoadCanvas>();
    r.RegisterComponent<MainCanvas>();
    r.RegisterComponent<GamePlayMenu>();
    r.RegisterComponent<PauseMenu>();
    r.RegisterComponent<EndGameCanvas>();
    r.RegisterComponent<CongratsCanvas>();
    r.RegisterComponent<TranslateCongrats>();
    r.RegisterComponent<LevelHelp>();
    r.RegisterComponent<GhostHint>();
    // GhostPath is the one class here that goes through RegisterData instead of RegisterComponent.
    r.RegisterData<GhostPath>();
    r.RegisterComponent<TutorialGuide>();
    r.RegisterComponent<LinksContainer>();
    // Win reward.
    r.RegisterComponent<WinCanvas>();
    r.RegisterComponent<CoinMove>();
    r.RegisterComponent<CoinMoveManager>();
    // Levels menu.
    r.RegisterComponent<LevelsMenu>();
    // Declared in levels_menu.h beside LevelsMenu, which keeps references to its cells, so the two
    // are registered together.
    r.RegisterComponent<LevelCellController>();
    r.RegisterComponent<PlayButton>();
    // Sound and settings.
    r.RegisterComponent<GlobalSoundManager>();
    r.RegisterComponent<SoundButton>();
    r.RegisterComponent<GameSettings>();
    // The player's settings panel.
    r.RegisterComponent<PlayerSettings>();
    r.RegisterComponent<SettingsCanvas>();
    r.RegisterComponent<OpenSettingsButton>();
    r.RegisterComponent<ControlsPanel>();
    r.RegisterComponent<ControlKeys>();
    r.RegisterComponent<DeviceGlyph>();
    r.RegisterComponent<ColourSafeMark>();
    // Scene dressing and characters.
    r.RegisterComponent<LevelAnimationsController>();
    r.RegisterComponent<MoveBg>();
    // Shares move_bg.h with MoveBg but does not depend on it; either can be used without the
    // other.
    r.RegisterComponent<ButtonScalier>();
    r.RegisterComponent<AnimationController>();
    // Juice: the screen shake of explosions and heavy hits.
    r.RegisterComponent<ScreenShake>();
    r.RegisterComponent<ScreenWipe>();
    // This class and ShakeOnImpact come from screen_shake.h. Both reach ScreenShake through
    // ShakeScreen, which does nothing when the scene has none, so they can be used without it.
    r.RegisterComponent<ShakeOnEnable>();
    r.RegisterComponent<ShakeOnImpact>();
    r.RegisterComponent<Celebration>();
}

}  // namespace Level
