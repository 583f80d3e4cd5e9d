// Characters: a stand-in for 2D skeletal animation. A skeleton data asset names a character kind, its
// animations and its skins; the world and UI components set an animation on track 0 (with a loop flag and a
// time scale) and a skin by name. Each kind is drawn by the artist the game registered for it
// (snoot/character_art.h): a pose per animation and a palette per skin. An unknown animation or skin name
// writes one error line and changes nothing.
#pragma once

#include <string>
#include <vector>

#include <snoot/component.h>
#include <snoot/math.h>
#include <snoot/reflect.h>

namespace snoot {

struct SkinPalette {
    std::string name;
    Color body{1, 1, 1, 1};
    Color accent{0.3f, 0.3f, 0.3f, 1};
    Color extra{0.9f, 0.2f, 0.2f, 1};
    std::string outfit;  // a piece of costume the kind's artist draws over the body ("": none)
    static void Describe(Fields<SkinPalette>& f);
};

struct SkeletonData {
    static constexpr std::string_view kAssetKind = "data";
    static constexpr std::string_view kTypeName = "Engine.SkeletonData";
    std::string character;  // the kind: which registered artist draws it
    std::vector<std::string> animations;
    std::vector<SkinPalette> skins;
    float scale = 1;
    const SkinPalette* FindSkin(const std::string& name) const;
    bool HasAnimation(const std::string& name) const;
    static void Describe(Fields<SkeletonData>& f);
};

struct TrackEntry {
    std::string animation;
    bool loop = false;
    float timeScale = 1;
    float time = 0;
};

// Shared by the world and the UI component.
class SkeletonBase : public Component {
  public:
    AssetRef<SkeletonData> skeletonData;
    std::string initialSkinName = "default";
    std::string startingAnimation;
    bool startingLoop = true;
    Color tint = Color::White();
    int sortingOrder = 10;

    // Sets an animation on track 0 (only track 0 is kept); nullptr and an error line for an unknown name.
    TrackEntry* SetAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* Current() { return _track.animation.empty() ? nullptr : &_track; }
    const TrackEntry& Track() const { return _track; }
    bool SetSkin(const std::string& name);
    const std::string& SkinName() const { return _skin; }

  protected:
    void Awake() override;
    void Update() override;

    TrackEntry _track;
    std::string _skin;
};

class SkeletonAnimation final : public SkeletonBase {
    SNOOT_COMPONENT("Engine.SkeletonAnimation")
  public:
    static void Describe(Fields<SkeletonAnimation>& f);
};

class SkeletonGraphic final : public SkeletonBase {
    SNOOT_COMPONENT("Engine.SkeletonGraphic")
  public:
    Vec2 size{300, 300};  // reference pixels of the drawing box
    static void Describe(Fields<SkeletonGraphic>& f);
};

}  // namespace snoot
