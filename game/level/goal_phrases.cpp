#include "game/level/goal_phrases.h"

namespace Level {

namespace {
struct Entry {
    GoalPhrase phrase;
    std::string_view text;
};
constexpr Entry kPhrases[] = {
    {GoalPhrase::TakeOneSlice, "Feed the boy: take the pizza"},
    {GoalPhrase::TakeBothSlices, "Feed the boy: take both slices"},
    {GoalPhrase::TakeSlices, "Feed the boy: take all {n} slices"},
    {GoalPhrase::KillOneMonster, "Get rid of the monster"},
    {GoalPhrase::KillBothMonsters, "Get rid of both monsters"},
    {GoalPhrase::KillMonsters, "Get rid of all {n} monsters"},
    {GoalPhrase::SpareCreature, "Keep the blue one safe!"},
};

std::string WithCount(std::string_view text, int n) {
    std::string out(text);
    if (size_t at = out.find("{n}"); at != std::string::npos) out.replace(at, 3, std::to_string(n));
    return out;
}
}  // namespace

std::string_view PhraseSource(GoalPhrase phrase) {
    for (const Entry& e : kPhrases)
        if (e.phrase == phrase) return e.text;
    return {};
}

GoalLines GoalFor(LevelTypeEnum type, int count, bool creatureToSpare) {
    GoalLines lines;
    const bool pizza = type == LevelTypeEnum::Pizza;
    GoalPhrase phrase = count <= 1   ? (pizza ? GoalPhrase::TakeOneSlice : GoalPhrase::KillOneMonster)
                        : count == 2 ? (pizza ? GoalPhrase::TakeBothSlices : GoalPhrase::KillBothMonsters)
                                     : (pizza ? GoalPhrase::TakeSlices : GoalPhrase::KillMonsters);
    lines.goal = WithCount(PhraseSource(phrase), count);
    if (creatureToSpare) lines.spare = std::string(PhraseSource(GoalPhrase::SpareCreature));
    return lines;
}

}  // namespace Level
