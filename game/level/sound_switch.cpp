/*
 * Answers off when there is no sound manager, so callers need no test.
 */
#include "game/level/sound_switch.h"

#include "game/level/global_sound_manager.h"

namespace Level {

bool SoundIsOn() {
    GlobalSoundManager* sound = GlobalSoundManager::Instance().Get();
    return sound && sound->IsSoundOn();
}

}  // namespace Level
