// Character art: how characters are drawn. A skeleton data asset names its character kind; the game
// registers an artist for each kind it has. The engine turns a character's animation and time into a pose (a
// mood and a bob frame) and keeps one picture per (skeleton data, skin, pose), made once by the kind's
// artist. A kind without an artist is not drawn.
#pragma once

#include <functional>
#include <map>
#include <string>

#include <snoot/picture.h>

namespace snoot {

struct SkinPalette;

enum class CharacterMood { Idle, Joy, Sad, Angry };
// The mood an animation name shows ("win", "jump" … joy; "lose", "cry" … sad; "attack", "roar" … angry).
CharacterMood MoodOf(const std::string& animation);

struct CharacterPose {
    static constexpr int kBobFrames = 8;  // poses per bob cycle: enough to look alive, few enough to cache
    CharacterMood mood = CharacterMood::Idle;
    int bob = 0;  // 0 … kBobFrames - 1, two cycles a second
};

// Draws one kind: a picture spanning 2 x 2 units with its pivot at the feet (world characters: metres).
using CharacterArtist = std::function<Picture(const SkinPalette& skin, const CharacterPose& pose)>;

class CharacterArtists {
  public:
    // A kind registered twice is a programmer error and stops the program.
    void Register(const std::string& kind, CharacterArtist artist);
    const CharacterArtist* Find(const std::string& kind) const;

  private:
    std::map<std::string, CharacterArtist> _artists;
};

}  // namespace snoot
