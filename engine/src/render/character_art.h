// The engine's side of character art: turns a character's animation and time into a pose and keeps the
// pictures the game's artists made, one per (skeleton data, skin, pose).
#pragma once

#include <map>
#include <string>
#include <tuple>

#include <snoot/character_art.h>
#include <snoot/picture.h>

namespace snoot {
class SkeletonBase;
}

namespace snoot::internal {

// Makes and keeps the pictures; one per renderer (the art is a pure function of its key).
class CharacterArt {
  public:
    // The picture for the character's current skin and animation, drawn by `artists`' artist for its kind;
    // nullptr without skeleton data or an artist for the kind.
    const Picture* PictureOf(const SkeletonBase& character, const CharacterArtists& artists);
    void Clear() { _cache.clear(); }

  private:
    std::map<std::tuple<const void*, std::string, int, int>, Picture> _cache;
};

}  // namespace snoot::internal
