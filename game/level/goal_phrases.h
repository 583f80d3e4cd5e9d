// The words the game says about what a level wants, all in one table: the goal banner builds its lines from
// here and nowhere else. They are source texts for the translation lookup (marked for the catalogue), shown
// through it by the banner's labels; "{0}" stands for a count.
#pragma once

#include <snoot/translation.h>

#include "game/level/level_type_enum.h"

namespace Level {

// One line of the banner: a plain source text, or (forms.other set) a plural chosen for n.
struct GoalLine {
    const char* text = nullptr;
    snoot::PluralText forms{nullptr, nullptr};
    long n = 0;

    bool Empty() const { return !text && !forms.other; }
    // The line in English, the source language, as tests and tools read it.
    std::string Source() const;
};

// The banner's lines for a level that counts `count` win objects of `type`, and a second line when the level
// has a creature to spare (empty otherwise).
struct GoalLines {
    GoalLine goal;
    GoalLine spare;
};
GoalLines GoalFor(LevelTypeEnum type, int count, bool creatureToSpare);

}  // namespace Level
