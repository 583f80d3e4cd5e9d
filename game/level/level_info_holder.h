// LevelInfoHolder: a level's type and win targets, set in the level template. One per level instance, found
// anew through Instance() after the previous level was destroyed.
#pragma once

#include <cstdint>

#include <snoot/reflect.h>

#include "game/core/singleton.h"
#include "game/level/level_type_enum.h"

namespace Level {

class LevelInfoHolder final : public Core::Singleton<LevelInfoHolder> {
    SNOOT_COMPONENT("Level.LevelInfoHolder")
  public:
    LevelTypeEnum levelType = LevelTypeEnum::Monsters;
    int32_t MontersKillForWin = 0;
    int32_t PizzaTakeForWin = 0;

    static void Describe(snoot::Fields<LevelInfoHolder>& f) {
        f.Field("levelType", &LevelInfoHolder::levelType)
            .Field("MontersKillForWin", &LevelInfoHolder::MontersKillForWin)
            .Field("PizzaTakeForWin", &LevelInfoHolder::PizzaTakeForWin);
    }
};

}  // namespace Level
