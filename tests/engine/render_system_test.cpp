#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    // Bound from engine, so engine must stay declared before it: members are initialised in
    // declaration order.
    Scene& scene = engine.GetScene();
    RenderSystem* rs = nullptr;
    Camera* cam = nullptr;
    Picture square = Picture::Vector({1, 1}, {0.5f, 0.5f}, {Shape::Rect({0, 0}, {1, 1}).Fill({1, 0, 0, 1})});

    void SetUp() override {
        std::string err;
        auto r = Renderer::CreateHeadless(&err);
        // A fatal failure in SetUp makes the test body be skipped, so the tests can use rs and cam
        // unchecked.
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
    // The span at 10 m is about 11.55 m, and one metre covers ppu units. This point sits one metre
    // right of the centre and two above it, so its screen y is larger.
    Vec3 up = cam->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(up.x, kReferenceWidth / 2 + ppu, 1e-2f);
    EXPECT_NEAR(up.y, kReferenceHeight / 2 + 2 * ppu, 1e-2f);
    // up.z holds the distance of 10, which tells the inverse how deep the point lies.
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
    // Centred at y 100 and 200 tall, the panel spans reference y 0 to 200, which is the lowest 100
    // rows of the half-size frame.
    panel->GetTransform().SetPosition({540, 100, 0});
    panel->AddComponent<UiRect>()->size = {1080, 200};
    panel->AddComponent<UiImage>()->color = {0, 1, 0, 1};
    std::string err;
    Image img = rs->Screenshot(engine, &err);
    ASSERT_FALSE(img.Empty()) << err;
    Vec3 at = cam->WorldToScreenPoint({2, 0, 0});
    // The 540 by 960 frame is half the reference size, hence 0.5; y flips because image rows count
    // from the top.
    int x = static_cast<int>(at.x * 0.5f), y = static_cast<int>((kReferenceHeight - at.y) * 0.5f);
    auto red = img.At(x, y);
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[2], 50);
    // Neither sprite nor panel reaches the top left corner, so the camera's blue background shows
    // there.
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
    // The untagged camera is returned once the tagged one is inactive.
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
    // The width of 10 is only a start; the layout replaces it with the measured text width.
    count->AddComponent<UiRect>()->size = {10, 100};
    auto* text = count->AddComponent<UiText>();
    text->fontSize = 64;

    std::vector<float> widths;
    for (const char* digits : {"0", "42", "1234", "123456", "1234567", "1E+07"}) {
        SCOPED_TRACE(digits);
        text->SetText(digits);
        // The layout is applied during the frame, so the rects must be read after this call, not
        // straight after SetText.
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
    // Padding, icon and spacing take 30 + 80 + 12 + 30 = 152, so a digit no wider than 108 leaves
    // the box at minWidth.
    EXPECT_EQ(widths[0], 260);        // one digit: the box's least width
    // Indexes follow the order of the strings above: 4 is "1234567" and 2 is "1234".
    EXPECT_GT(widths[4], widths[2]);  // seven digits take more room than four
}

// The pictures a frame of w x h draws, in drawing order.
std::vector<PictureItem> PicturesIn(RenderSystem& rs, Scene& scene, Camera* cam, int w, int h) {
    DrawList list;
    rs.BuildDrawList(scene, cam, w, h, true, list);
    std::vector<PictureItem> out;
    for (const auto& c : list.Commands())
        if (c.kind == DrawList::Kind::Picture) out.push_back(list.PictureAt(c.index));
    return out;
}

// The frame-pixel box a placed picture covers.
RectPx BoxOf(const PictureItem& p) {
    const Vec2 size = p.picture->Size();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 c : {Vec2{0, 0}, Vec2{size.x, 0}, Vec2{0, size.y}, size}) {
        const Vec2 at = p.transform.Apply(c);
        x0 = std::min(x0, at.x), y0 = std::min(y0, at.y), x1 = std::max(x1, at.x), y1 = std::max(y1, at.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST_F(RenderSystemTest, ARepeatedBackdropCoversAWideFrameInMirroredCopiesThatMeetAtTheirEdges) {
    static const Picture sky =
        Picture::Vector({4, 4}, {2, 2}, {Shape::Rect({0, 0}, {4, 4}).Fill({0, 0, 1, 1})});
    GameObject* o = scene.CreateObject("Sky");
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite.asset = &sky;
    struct Case {
        int w, h;
        bool x, y;
    };
    const Case cases[] = {{1920, 1080, true, false}, {1000, 1000, true, true}, {1080, 2520, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        sr->repeatX = false;
        sr->repeatY = false;
        ASSERT_EQ(PicturesIn(*rs, scene, cam, c.w, c.h).size(),
                  1u);  // placed once: it does not reach the edges
        sr->repeatX = c.x;
        sr->repeatY = c.y;
        std::vector<PictureItem> copies = PicturesIn(*rs, scene, cam, c.w, c.h);
        ASSERT_GT(copies.size(), 1u);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const PictureItem& p : copies) {
            RectPx b = BoxOf(p);
            x0 = std::min(x0, b.x), y0 = std::min(y0, b.y);
            x1 = std::max(x1, b.x + b.w), y1 = std::max(y1, b.y + b.h);
            // Neighbours across a seam are mirror images: a copy one width over is flipped.
            const RectPx first = BoxOf(copies.front());
            const long stepX = std::lround((b.x - first.x) / first.w),
                       stepY = std::lround((b.y - first.y) / first.h);
            EXPECT_EQ(p.transform.a < 0, (copies.front().transform.a < 0) != (stepX % 2 != 0));
            EXPECT_EQ(p.transform.d < 0, (copies.front().transform.d < 0) != (stepY % 2 != 0));
        }
        if (c.x) {
            EXPECT_LE(x0, 0.5f);
            EXPECT_GE(x1, c.w - 0.5f);
        }
        if (c.y) {
            EXPECT_LE(y0, 0.5f);
            EXPECT_GE(y1, c.h - 0.5f);
        }
    }
}

TEST_F(RenderSystemTest, ASlicedPanelKeepsItsCornersWhenStretchedAndIsOnePictureWhenNot) {
    static const Picture frame =
        Picture::Vector({100, 100}, {50, 50}, {Shape::Rect({0, 0}, {100, 100}).Fill({1, 1, 1, 1})});
    GameObject* ui = scene.CreateObject("UI");
    ui->AddComponent<Canvas>();
    GameObject* o = scene.CreateObject("Panel");
    o->GetTransform().SetParent(&ui->GetTransform(), false);
    o->GetTransform().SetPosition({540, 960, 0});
    auto* r = o->AddComponent<UiRect>();
    auto* img = o->AddComponent<UiImage>();
    img->sprite.asset = &frame;
    img->slice = {20, 20};
    r->size = {400, 400};  // the picture's own proportions
    EXPECT_EQ(PicturesIn(*rs, scene, cam, 1080, 1920).size(), 1u);
    r->size = {1000, 400};  // wider: nine parts
    std::vector<PictureItem> parts = PicturesIn(*rs, scene, cam, 1080, 1920);
    ASSERT_EQ(parts.size(), 9u);
    // The corners keep the picture's uniform scale (4 frame pixels a picture unit); the top and bottom
    // middle parts stretch across only.
    int uniform = 0, across = 0;
    for (const PictureItem& p : parts) {
        const float sx = std::fabs(p.transform.a), sy = std::fabs(p.transform.d);
        if (std::fabs(sx - 4) < 1e-3f && std::fabs(sy - 4) < 1e-3f) ++uniform;
        if (sx > 4.5f && std::fabs(sy - 4) < 1e-3f) ++across;
    }
    EXPECT_EQ(uniform, 6);  // four corners, and the left and right middles (the height is not stretched)
    EXPECT_EQ(across, 3);
}

}  // namespace
