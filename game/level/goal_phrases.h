// The words the game says about what a level wants, all in one table: the goal banner builds its lines from
// here and nowhere else, so the translation lookup has one place to read them. "{n}" stands for a count.
#pragma once

#include <string>
#include <string_view>

#include "game/level/level_type_enum.h"

namespace Level {

enum class GoalPhrase {
    TakeOneSlice,
    TakeBothSlices,
    TakeSlices,
    KillOneMonster,
    KillBothMonsters,
    KillMonsters,
    SpareCreature
};

// The phrase as written, before any count is put in.
std::string_view PhraseSource(GoalPhrase phrase);

// The banner's line for a level that counts `count` win objects of `type` (one phrase, its count put in),
// and a second line when the level has a creature to spare (empty otherwise).
struct GoalLines {
    std::string goal;
    std::string spare;
};
GoalLines GoalFor(LevelTypeEnum type, int count, bool creatureToSpare);

}  // namespace Level
