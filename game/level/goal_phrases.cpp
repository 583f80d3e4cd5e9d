#include "game/level/goal_phrases.h"

namespace Level {

namespace {
// The table. One, two and more are told apart in English words; the plurals let each language pick its own
// form for the count.
struct Phrases {
    const char* one;
    const char* both;
    snoot::PluralText many;
};
constexpr Phrases kPizza{snoot::N_("Feed the boy: take the pizza"),
                         snoot::N_("Feed the boy: take both slices"),
                         snoot::NN_("Feed the boy: take the {0} slice", "Feed the boy: take all {0} slices")};
constexpr Phrases kMonsters{snoot::N_("Get rid of the monster"), snoot::N_("Get rid of both monsters"),
                            snoot::NN_("Get rid of the {0} monster", "Get rid of all {0} monsters")};
constexpr const char* kSpare = snoot::N_("Keep the blue one safe!");
}  // namespace

std::string GoalLine::Source() const {
    if (text) return text;
    if (!forms.other) return "";
    return snoot::FormatText(n == 1 ? forms.one : forms.other, {std::to_string(n)});
}

GoalLines GoalFor(LevelTypeEnum type, int count, bool creatureToSpare) {
    const Phrases& p = type == LevelTypeEnum::Pizza ? kPizza : kMonsters;
    GoalLines lines;
    if (count <= 1)
        lines.goal.text = p.one;
    else if (count == 2)
        lines.goal.text = p.both;
    else
        lines.goal = GoalLine{nullptr, p.many, count};
    if (creatureToSpare) lines.spare.text = kSpare;
    return lines;
}

}  // namespace Level
