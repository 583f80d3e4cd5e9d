/*
 * Gives the picture that stands for a skeleton character at this moment. The animation name is
 * reduced to a mood and the track time to a bob frame; with the data's address and the skin's name
 * they form the cache key. The artist registered for the character's kind runs when that key is
 * new, so a kind must be registered before its pictures are asked for.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <snoot/character_art.h>
#include <snoot/skeleton.h>

#include "render/character_art.h"

namespace snoot {

// The first match wins, so the order of the tests matters: "jump_attack" is Joy, because "jump" is
// tried before "attack". Matching is by case-sensitive substring.
CharacterMood MoodOf(const std::string& a) {
    auto has = [&](const char* w) { return a.find(w) != std::string::npos; };
    if (has("win") || has("joy") || has("happy") || has("jump") || has("dance")) return CharacterMood::Joy;
    if (has("lose") || has("cry") || has("sad") || has("die") || has("dead") || has("fear"))
        return CharacterMood::Sad;
    if (has("attack") || has("angry") || has("roar")) return CharacterMood::Angry;
    return CharacterMood::Idle;
}

void CharacterArtists::Register(const std::string& kind, CharacterArtist artist) {
    if (_artists.count(kind)) {
        std::fprintf(stderr, "snoot: character kind %s registered twice\n", kind.c_str());
        std::abort();
    }
    _artists.emplace(kind, std::move(artist));
}

const CharacterArtist* CharacterArtists::Find(const std::string& kind) const {
    auto it = _artists.find(kind);
    return it == _artists.end() ? nullptr : &it->second;
}

namespace internal {

const Picture* CharacterArt::PictureOf(const SkeletonBase& c, const CharacterArtists& artists) {
    const SkeletonData* data = c.skeletonData.asset;
    if (!data) return nullptr;
    const CharacterArtist* artist = artists.Find(data->character);
    if (!artist) return nullptr;
    static const SkinPalette kPlain{"default",
                                    {0.85f, 0.65f, 0.4f, 1},
                                    {0.45f, 0.3f, 0.2f, 1},
                                    {0.9f, 0.2f, 0.2f, 1},
                                    ""};  // a constant, not state
    const SkinPalette* skin = data->FindSkin(c.SkinName());
    if (!skin) skin = data->skins.empty() ? &kPlain : &data->skins.front();
    const TrackEntry& track = c.Track();
    CharacterPose pose;
    pose.mood = MoodOf(track.animation);
    constexpr int kFrames = CharacterPose::kBobFrames;
    // The bob repeats twice per unit of time: at 0.5 the product is exactly kFrames, which wraps
    // to 0.
    pose.bob = static_cast<int>(std::floor(track.time * 2.0f * kFrames)) % kFrames;
    // `%` keeps the sign of a negative time, so -1 becomes kFrames - 1.
    if (pose.bob < 0) pose.bob += kFrames;
    auto key =
        std::make_tuple(static_cast<const void*>(data), skin->name, static_cast<int>(pose.mood), pose.bob);
    auto it = _cache.find(key);
    if (it == _cache.end()) it = _cache.emplace(key, (*artist)(*skin, pose)).first;
    // Map nodes stay put when others are added, so the pointer holds until Clear.
    return &it->second;
}

}  // namespace internal

}  // namespace snoot
