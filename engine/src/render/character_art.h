// Character art: the procedural stand-in for skeletal animation. Each character kind is drawn from vector
// shapes, with a pose per animation (a mood: idle, joy, sad, angry, plus a small bob over time) and a palette
// and outfit per skin. Pictures are made once per (kind, skin, mood, bob frame) and cached.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include <snoot/picture.h>

namespace snoot {
class SkeletonBase;
}

namespace snoot::internal {

// Makes and keeps the pictures; one per renderer (the art is a pure function of its key).
class CharacterArt {
  public:
    // The picture for the character's current skin and animation; nullptr without skeleton data.
    // The picture spans 2 x 2 units with its pivot at the feet (world characters: metres).
    const Picture* PictureOf(const SkeletonBase& character);
    void Clear() { _cache.clear(); }

  private:
    std::map<std::tuple<const void*, std::string, int, int>, Picture> _cache;
};

enum class Mood { Idle, Joy, Sad, Angry };
Mood MoodOf(const std::string& animation);

}  // namespace snoot::internal
