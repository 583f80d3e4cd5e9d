/*
 * Keeps a character's chosen skin and the clock of its current animation, checked against the
 * names in its skeleton data. Awake settles the skin and starts the opening animation, and Update
 * then advances the track time. SetSkin and SetAnimation refuse unknown names, log an error and
 * leave the earlier choice in place. The two concrete components share this base and its field
 * descriptions.
 */
#include <snoot/skeleton.h>

#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/log.h>

namespace snoot {

void SkinPalette::Describe(Fields<SkinPalette>& f) {
    f.Field("name", &SkinPalette::name, Required)
        .Field("body", &SkinPalette::body)
        .Field("accent", &SkinPalette::accent)
        .Field("extra", &SkinPalette::extra)
        .Field("outfit", &SkinPalette::outfit);
}

// The result points into skins, so it is valid only until that list changes; null means no such
// name.
const SkinPalette* SkeletonData::FindSkin(const std::string& name) const {
    for (auto& s : skins)
        if (s.name == name) return &s;
    return nullptr;
}

bool SkeletonData::HasAnimation(const std::string& name) const {
    for (auto& a : animations)
        if (a == name) return true;
    return false;
}

void SkeletonData::Describe(Fields<SkeletonData>& f) {
    f.Field("character", &SkeletonData::character, Required)
        .Field("animations", &SkeletonData::animations, Required)
        .Field("skins", &SkeletonData::skins)
        .Field("scale", &SkeletonData::scale);
}

TrackEntry* SkeletonBase::SetAnimation(int trackIndex, const std::string& name, bool loop) {
    const SkeletonData* data = skeletonData.asset;
    if (!data || !data->HasAnimation(name)) {
        LogError("Animation not found: " + name, this);
        return nullptr;
    }
    (void)trackIndex;  // one track is all the characters use
    // Setting the animation that is already playing restarts it from 0 at normal speed. The
    // returned entry is the component's own single track, so a pointer kept from an earlier call
    // now describes the new animation.
    _track.animation = name;
    _track.loop = loop;
    _track.time = 0;
    _track.timeScale = 1;
    return &_track;
}

bool SkeletonBase::SetSkin(const std::string& name) {
    const SkeletonData* data = skeletonData.asset;
    if (!data || !data->FindSkin(name)) {
        LogError("Skin not found: " + name, this);
        return false;
    }
    _skin = name;
    return true;
}

void SkeletonBase::Awake() {
    const SkeletonData* data = skeletonData.asset;
    if (!data) return;
    // A skin set before the character first woke (a shop preview dressed while hidden) is kept.
    bool dressedBefore = !_skin.empty() && data->FindSkin(_skin);
    // The initial skin comes first, then the first one in the data. If the data has no skins,
    // _skin stays as it was.
    if (!dressedBefore) {
        if (data->FindSkin(initialSkinName))
            _skin = initialSkinName;
        else if (!data->skins.empty())
            _skin = data->skins.front().name;
    }
    // Going through SetAnimation means a misspelt starting name is logged and the character is
    // left without a new animation.
    if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonBase::Update() {
    // Time keeps growing past the animation's end and is not wrapped here, even for a looping
    // track.
    if (!_track.animation.empty()) _track.time += GetEngine().GetTime().deltaTime * _track.timeScale;
}

namespace {
// A template because Fields is typed by the concrete component, while the members listed come from
// the shared base.
template <class T>
void DescribeBase(Fields<T>& f) {
    f.Field("skeletonData", &T::skeletonData)
        .Field("initialSkinName", &T::initialSkinName)
        .Field("startingAnimation", &T::startingAnimation)
        .Field("startingLoop", &T::startingLoop)
        .Field("tint", &T::tint)
        .Field("sortingOrder", &T::sortingOrder);
}
}  // namespace

void SkeletonAnimation::Describe(Fields<SkeletonAnimation>& f) {
    DescribeBase(f);
}
void SkeletonGraphic::Describe(Fields<SkeletonGraphic>& f) {
    DescribeBase(f);
    f.Field("size", &SkeletonGraphic::size);
}

}  // namespace snoot
