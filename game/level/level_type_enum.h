// LevelTypeEnum: what wins a level — enough monsters killed, or enough pizza taken.
#pragma once

#include <cstdint>

#include <snoot/reflect.h>

namespace Level {

enum class LevelTypeEnum : int32_t { Monsters = 0, Pizza = 1 };

}  // namespace Level

SNOOT_ENUM(Level::LevelTypeEnum, {"Monsters", Level::LevelTypeEnum::Monsters},
           {"Pizza", Level::LevelTypeEnum::Pizza});
