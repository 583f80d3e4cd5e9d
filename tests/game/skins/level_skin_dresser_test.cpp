// The dog in the levels wears the skin chosen in the shop.
#include <gtest/gtest.h>

#include <string>

#include <snoot/log.h>
#include <snoot/skeleton.h>

#include "game/skins/level_skin_dresser.h"
#include "game/skins/shop_scene.h"

using Level::ItemState;
using Level::SkinItem;

namespace {

// The skeleton data, skins and holder are members because the components and the holder's list
// take their addresses, so they have to last as long as the test uses the scene.
struct DresserTest : ::testing::Test {
    ShopTests::ShopScene scene;
    snoot::LogCapture log{scene.engine.GetLog()};  // no level progression here: the lookup says so
    snoot::SkeletonData dogData, monsterData;
    Skins::SkinsSO classic, royal;
    Skins::SkinsSoHolder holder;
    Skins::LevelSkinDresser* dresser = nullptr;

    void SetUp() override {
        // Both kinds get the same two palettes, so a monster that stays in "classic" was left
        // alone by the dresser and did not merely lack a "royal" palette.
        auto palettes = [](snoot::SkeletonData& d, const char* kind) {
            d.character = kind;
            d.animations = {"idle"};
            for (const char* name : {"classic", "royal"}) {
                snoot::SkinPalette p;
                p.name = name;
                d.skins.push_back(p);
            }
        };
        palettes(dogData, "dog");
        palettes(monsterData, "monster");
        classic.SkinName = "classic";
        classic.uniqId = 100;
        // The fallback when no record is Selected, including when there are no records at all.
        classic.itsDefault = true;
        royal.SkinName = "royal";
        royal.uniqId = 200;
        holder.skinsSo = {{&classic}, {&royal}};
        dresser = scene.controllers->AddComponent<Skins::LevelSkinDresser>();
        dresser->soHolder = {&holder};
    }
    snoot::SkeletonAnimation* Character(snoot::GameObject* parent, const char* name,
                                        snoot::SkeletonData& data, bool active = true) {
        snoot::GameObject* o = scene.engine.GetScene().CreateObject(name, parent);
        o->SetActive(false);  // wakes with its data set, as a loaded level's characters do
        auto* c = o->AddComponent<snoot::SkeletonAnimation>();
        c->skeletonData = {&data};
        // With `active` false the object stays asleep, and the test wakes it later.
        o->SetActive(active);
        return c;
    }
};

TEST_F(DresserTest, TheSelectedSkinOrElseTheDefaultIsWorn) {
    struct Case {
        const char* name;
        std::vector<SkinItem> records;
        std::string worn;
    };
    // Buying marks a skin that is owned but not worn, so in the last case owning "royal" is not
    // enough and the default wins.
    const Case cases[] = {
        {"NoRecordsYet", {}, "classic"},
        {"BoughtAndSelected",
         {SkinItem(100, ItemState::Buying, "classic"), SkinItem(200, ItemState::Selected, "royal")},
         "royal"},
        {"NothingSelected",
         {SkinItem(100, ItemState::Buying, "classic"), SkinItem(200, ItemState::Buying, "royal")},
         "classic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One dresser serves all the cases, so WornSkin has to follow the records as they are now
        // and not keep an earlier answer.
        scene.saves->SkinItems = c.records;
        EXPECT_EQ(dresser->WornSkin(), c.worn);
    }
}

TEST_F(DresserTest, DressesEveryDogOfTheLevelAndNothingElse) {
    scene.saves->SkinItems = {SkinItem(100, ItemState::Buying, "classic"),
                              SkinItem(200, ItemState::Selected, "royal")};
    snoot::GameObject* level = scene.engine.GetScene().CreateObject("Level");
    auto* dog = Character(level, "Dog", dogData);
    auto* fallingDog = Character(level, "FallingDog", dogData, false);  // shown later in the level
    auto* monster = Character(level, "Monster", monsterData);
    scene.Frame();
    // Checked before Dress runs, so that the later "royal" can only come from that call.
    ASSERT_EQ(dog->SkinName(), "classic");
    dresser->Dress(*level);
    EXPECT_EQ(dog->SkinName(), "royal");
    EXPECT_EQ(monster->SkinName(), "classic");
    // This dog was inactive while Dress ran, so Dress has to reach inactive children too. No frame
    // runs before the check: the skin must be right from the moment the dog appears.
    fallingDog->GetGameObject().SetActive(true);
    EXPECT_EQ(fallingDog->SkinName(), "royal");
}

}  // namespace
