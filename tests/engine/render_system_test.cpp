#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <snoot/character_art.h>
#include <snoot/engine.h>
#include <snoot/picture.h>
#include <snoot/render.h>
#include <snoot/render_system.h>
#include <snoot/skeleton.h>
#include <snoot/ui.h>

using namespace snoot;

namespace {

struct RenderSystemTest : ::testing::Test {
    Engine engine;
    Scene& scene = engine.GetScene();
    RenderSystem* rs = nullptr;
    Camera* cam = nullptr;
    Picture square = Picture::Vector({1, 1}, {0.5f, 0.5f}, {Shape::Rect({0, 0}, {1, 1}).Fill({1, 0, 0, 1})});

    void SetUp() override {
        std::string err;
        auto r = Renderer::CreateHeadless(&err);
        ASSERT_TRUE(r) << err;
        rs = engine.AddSystem(std::make_unique<RenderSystem>(std::move(r), 540, 960));
        GameObject* c = scene.CreateObject("Cam");
        c->SetTag("MainCamera");
        c->GetTransform().SetPosition({0, 0, -10});
        cam = c->AddComponent<Camera>();
        cam->background = {0, 0, 1, 1};
    }
};

TEST_F(RenderSystemTest, WorldToScreenCentresTheCameraAndScalesWithDistance) {
    Vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(centre.x, kReferenceWidth / 2);
    EXPECT_FLOAT_EQ(centre.y, kReferenceHeight / 2);
    EXPECT_FLOAT_EQ(centre.z, 10);
    // With a 60 degree field of view, the reference height spans 2·10·tan(30°) metres at 10 m.
    float ppu = kReferenceHeight / (2 * 10 * std::tan(30 * kDeg2Rad));
    Vec3 up = cam->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(up.x, kReferenceWidth / 2 + ppu, 1e-2f);
    EXPECT_NEAR(up.y, kReferenceHeight / 2 + 2 * ppu, 1e-2f);
    Vec3 back = cam->ScreenToWorldPoint(up);
    EXPECT_NEAR(back.x, 1, 1e-4f);
    EXPECT_NEAR(back.y, 2, 1e-4f);
    cam->fieldOfView = 30;  // zooming in makes the same metre larger on screen
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, up.x);
}

TEST_F(RenderSystemTest, SpritesLandWhereTheCameraSeesThemAndUiDrawsOnTop) {
    GameObject* s = scene.CreateObject("Sprite");
    s->GetTransform().SetPosition({2, 0, 0});
    auto* sr = s->AddComponent<SpriteRenderer>();
    sr->sprite.asset = &square;
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = scene.CreateObject("Panel", canvas);
    panel->GetTransform().SetPosition({540, 100, 0});
    panel->AddComponent<UiRect>()->size = {1080, 200};
    panel->AddComponent<UiImage>()->color = {0, 1, 0, 1};
    std::string err;
    Image img = rs->Screenshot(engine, &err);
    ASSERT_FALSE(img.Empty()) << err;
    Vec3 at = cam->WorldToScreenPoint({2, 0, 0});
    int x = static_cast<int>(at.x * 0.5f), y = static_cast<int>((kReferenceHeight - at.y) * 0.5f);
    auto red = img.At(x, y);
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[2], 50);
    auto blue = img.At(20, 20);
    EXPECT_GT(blue[2], 200);
    auto green = img.At(270, 960 - 50);  // the panel covers the bottom 100 frame pixels
    EXPECT_GT(green[1], 200);
    EXPECT_LT(green[0], 50);
}

// Characters are drawn by the artist registered for their kind, asked once per pose (the poses coming next
// are asked for ahead): the mood comes from the animation name, and a kind nobody registered is not drawn.
TEST_F(RenderSystemTest, CharactersAreDrawnByTheArtistOfTheirKindOncePerPose) {
    std::vector<std::tuple<std::string, CharacterMood, int>> asked;
    engine.Characters().Register("walker", [&](const SkinPalette& skin, const CharacterPose& pose) {
        asked.emplace_back(skin.name, pose.mood, pose.bob);
        return Picture::Vector({2, 2}, {1, 2}, {Shape::Rect({0, 0}, {2, 2}).Fill(skin.body)});
    });
    SkeletonData walker, stranger;
    walker.character = "walker";
    walker.animations = {"idle", "win"};
    walker.skins = {SkinPalette{"red", {1, 0, 0, 1}, {}, {}, ""}};
    stranger.character = "nobody";
    stranger.animations = {"idle"};
    auto place = [&](const char* name, SkeletonData& data) {
        auto* sk = scene.CreateObject(name)->AddComponent<SkeletonAnimation>();
        sk->skeletonData.asset = &data;
        sk->startingAnimation = "idle";
        sk->initialSkinName = "red";
        return sk;
    };
    SkeletonAnimation* a = place("Walker", walker);
    place("Stranger", stranger);
    engine.Frame(1.0 / 60);
    auto pictures = [&] {
        DrawList list;
        rs->BuildDrawList(scene, cam, 540, 960, false, list);
        int n = 0;
        for (const auto& c : list.Commands()) n += c.kind == DrawList::Kind::Picture;
        return n;
    };
    EXPECT_EQ(pictures(), 1);  // the walker only
    EXPECT_EQ(pictures(), 1);
    a->SetAnimation(0, "win", true);
    EXPECT_EQ(pictures(), 1);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), std::make_tuple(std::string("red"), CharacterMood::Idle, 0));
    std::set<std::tuple<std::string, CharacterMood, int>> distinct(asked.begin(), asked.end());
    EXPECT_EQ(distinct.size(), asked.size()) << "a pose was drawn twice";
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(),
                            [](const auto& a) { return std::get<1>(a) == CharacterMood::Joy; }));
}

TEST_F(RenderSystemTest, TheMainCameraIsTheOneTaggedSo) {
    GameObject* other = scene.CreateObject("Other");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), cam);
    cam->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), other->GetComponent<Camera>());
}

}  // namespace

namespace {

// A counter box: an icon and a count side by side. Whatever the count, the box holds both with its
// padding, the icon never covers a digit, the box stays centred, and more digits make a wider box.
TEST(HorizontalFitLayoutTest, TheBoxGrowsWithItsTextAndKeepsTheIconBeside) {
    Engine engine;
    GameObject* canvas = engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* box = engine.GetScene().CreateObject("Box", canvas);
    box->GetTransform().SetPosition({540, 1800, 0});
    auto* boxRect = box->AddComponent<UiRect>();
    boxRect->size = {100, 110};
    auto* fit = box->AddComponent<HorizontalFitLayout>();
    fit->padding = 30;
    fit->spacing = 12;
    fit->minWidth = 260;
    GameObject* icon = engine.GetScene().CreateObject("Icon", box);
    icon->AddComponent<UiRect>()->size = {80, 80};
    GameObject* count = engine.GetScene().CreateObject("Count", box);
    count->AddComponent<UiRect>()->size = {10, 100};
    auto* text = count->AddComponent<UiText>();
    text->fontSize = 64;

    std::vector<float> widths;
    for (const char* digits : {"0", "42", "1234", "123456", "1234567", "1E+07"}) {
        SCOPED_TRACE(digits);
        text->SetText(digits);
        engine.Frame(1.0 / 60);
        auto* iconRect = icon->GetComponent<UiRect>();
        auto* countRect = count->GetComponent<UiRect>();
        float measured = text->MeasuredSize().x;
        ASSERT_GT(measured, 0);
        EXPECT_NEAR(countRect->size.x, measured, 0.01f);
        EXPECT_GE(boxRect->size.x, 260);
        EXPECT_NEAR((boxRect->Min().x + boxRect->Max().x) / 2, 540, 0.01f);
        EXPECT_LE(iconRect->Max().x + 12 - 0.01f, countRect->Min().x);  // the icon stays clear of the digits
        EXPECT_GE(iconRect->Min().x, boxRect->Min().x + 30 - 0.01f);
        EXPECT_LE(countRect->Max().x, boxRect->Max().x - 30 + 0.01f);
        widths.push_back(boxRect->size.x);
    }
    EXPECT_EQ(widths[0], 260);        // one digit: the box's least width
    EXPECT_GT(widths[4], widths[2]);  // seven digits take more room than four
}

}  // namespace
