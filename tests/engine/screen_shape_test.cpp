// Screens of any shape: how a frame fits the reference, how rects follow the screen's edges and how a grid
// takes more columns when it widens (the backdrops and framed panels of a wider frame: render_system_test).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <snoot/beyond_view_edge.h>
#include <snoot/engine.h>
#include <snoot/render.h>
#include <snoot/render_system.h>
#include <snoot/screen_fit.h>
#include <snoot/ui.h>

using namespace snoot;

namespace {

TEST(ScreenFit, ShowsTheReferenceWholeAndMoreTheLongerWay) {
    struct Case {
        int w, h;
        float scale;
        Vec2 min, max;  // the reference pixels the frame shows
    };
    const Case cases[] = {
        {1080, 1920, 1, {0, 0}, {1080, 1920}},                    // the reference itself
        {540, 960, 0.5f, {0, 0}, {1080, 1920}},                   // the same ratio, half the size
        {1920, 1080, 0.5625f, {-1166.67f, 0}, {2246.67f, 1920}},  // landscape: the height fits
        {1280, 800, 800.0f / 1920, {-996, 0}, {2076, 1920}},
        {1000, 1000, 1000.0f / 1920, {-420, 0}, {1500, 1920}},  // square
        {1080, 2520, 1, {0, -300}, {1080, 2220}},               // ultra-tall: the width fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const ScreenFit fit{c.w, c.h};
        EXPECT_NEAR(fit.Scale(), c.scale, 1e-4f);
        EXPECT_NEAR(fit.Min().x, c.min.x, 0.05f);
        EXPECT_NEAR(fit.Min().y, c.min.y, 0.05f);
        EXPECT_NEAR(fit.Max().x, c.max.x, 0.05f);
        EXPECT_NEAR(fit.Max().y, c.max.y, 0.05f);
        // The reference screen's centre is the frame's centre, its top-left corner in from the frame's by the
        // bands round it; and the two conversions undo each other.
        const Vec2 centre = fit.ToFrame({540, 960});
        EXPECT_NEAR(centre.x, c.w / 2.0f, 1e-3f);
        EXPECT_NEAR(centre.y, c.h / 2.0f, 1e-3f);
        const Vec2 corner = fit.ToFrame({0, 1920});
        EXPECT_NEAR(corner.x, (c.w - 1080 * c.scale) / 2, 0.01f);
        EXPECT_NEAR(corner.y, (c.h - 1920 * c.scale) / 2, 0.01f);
        const Vec2 back = fit.ToReference(fit.ToFrame({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-2f);
        EXPECT_NEAR(back.y, 456, 1e-2f);
    }
}

TEST(ScreenFit, ADegenerateFrameNeitherDividesByZeroNorShrinksTheReference) {
    const ScreenFit fit{0, 0};
    EXPECT_GT(fit.Scale(), 0);
    EXPECT_TRUE(std::isfinite(fit.Min().x));
    EXPECT_GE(fit.Extra().x, 0);
    EXPECT_GE(fit.Extra().y, 0);
}

struct CanvasTest : ::testing::Test {
    Engine engine;
    Scene& scene = engine.GetScene();
    GameObject* root = scene.CreateObject("UI");
    Canvas* canvas = root->AddComponent<Canvas>();

    UiRect* Rect(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = scene.CreateObject(name);
        o->GetTransform().SetParent(&(parent ? parent : root)->GetTransform(), false);
        o->GetTransform().SetLocalPosition({at.x, at.y, 0});
        auto* r = o->AddComponent<UiRect>();
        r->size = size;
        return r;
    }
};

TEST_F(CanvasTest, AnchoredRectsFollowTheirEdgeOfAWiderOrTallerScreen) {
    struct Case {
        Vec2 anchor;
        Vec2 growth;  // reference pixels the screen shows beyond the reference
        Vec2 moved;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {2333, 0}, {0, 0}},     // centred: stays with the reference screen
        {{1, 1}, {2333, 0}, {1166.5f, 0}},     // top-right corner: right by half the extra width
        {{0, 1}, {2333, 0}, {-1166.5f, 0}},    // top-left corner
        {{0, 1}, {0, 600}, {0, 300}},          // a taller screen: up to its top edge
        {{0.5f, 0}, {0, 600}, {0, -300}},      // down to its bottom edge
        {{0.75f, 0.5f}, {1000, 0}, {250, 0}},  // a quarter of the way out
    };
    for (const Case& c : cases) {
        UiRect* r = Rect("Button", {970, 1800}, {150, 150});
        r->anchor = c.anchor;
        canvas->PlaceForScreen(c.growth);
        const Vec3 p = r->GetTransform().Position();
        EXPECT_NEAR(p.x, 970 + c.moved.x, 1e-3f) << c.anchor.x << "," << c.anchor.y;
        EXPECT_NEAR(p.y, 1800 + c.moved.y, 1e-3f) << c.anchor.x << "," << c.anchor.y;
        // Back on the reference the rect is where it was authored, however many times it was placed.
        canvas->PlaceForScreen(c.growth);
        canvas->PlaceForScreen({0, 0});
        EXPECT_NEAR(r->GetTransform().Position().x, 970, 1e-3f);
        EXPECT_NEAR(r->GetTransform().Position().y, 1800, 1e-3f);
        Destroy(&r->GetGameObject());
        scene.ProcessDestroys();
    }
}

TEST_F(CanvasTest, AMoveMadeByTheGameIsKeptWhenTheScreenChanges) {
    UiRect* r = Rect("Hand", {100, 100}, {50, 50});
    r->anchor = {1, 0.5f};
    canvas->PlaceForScreen({1000, 0});
    EXPECT_NEAR(r->GetTransform().Position().x, 600, 1e-3f);
    r->GetTransform().SetLocalPosition({700, 100, 0});  // the game moves it on
    canvas->PlaceForScreen({400, 0});                   // the window narrows: only the change applies
    EXPECT_NEAR(r->GetTransform().Position().x, 400, 1e-3f);
}

TEST_F(CanvasTest, StretchedRectsGrowWithTheirParentAndTheirChildrenFollowTheGrownEdges) {
    UiRect* dim = Rect("Dim", {540, 960}, {1080, 1920});
    dim->stretch = {1, 1};
    UiRect* panel = Rect("Panel", {540, 960}, {900, 1300});
    panel->stretch = {0.5f, 0};
    UiRect* close = Rect("Close", {400, 600}, {100, 100}, &panel->GetGameObject());
    close->anchor = {1, 1};
    canvas->PlaceForScreen({2000, 600});
    EXPECT_NEAR(dim->size.x, 3080, 1e-3f);
    EXPECT_NEAR(dim->size.y, 2520, 1e-3f);
    EXPECT_NEAR(dim->Min().x, -1000, 1e-3f);  // still centred: the whole screen is covered
    EXPECT_NEAR(panel->size.x, 1900, 1e-3f);
    EXPECT_NEAR(panel->size.y, 1300, 1e-3f);  // not stretched that way
    EXPECT_NEAR(panel->Growth().x, 1000, 1e-3f);
    EXPECT_NEAR(panel->Growth().y, 0, 1e-3f);
    // The close button stays at the panel's top-right corner: out by half what the panel grew.
    EXPECT_NEAR(close->GetTransform().Position().x, 540 + 400 + 500, 1e-3f);
    EXPECT_NEAR(close->GetTransform().Position().y, 960 + 600, 1e-3f);
    canvas->PlaceForScreen({0, 0});
    EXPECT_NEAR(panel->size.x, 900, 1e-3f);
    EXPECT_NEAR(close->GetTransform().Position().x, 940, 1e-3f);
}

TEST_F(CanvasTest, ALayoutKeepsSizingTheWayARectIsNotStretched) {
    UiRect* list = Rect("List", {540, 960}, {780, 0});
    list->stretch = {1, 0};
    canvas->PlaceForScreen({500, 0});
    list->size.y = 3000;  // the list's own height, set by its menu
    canvas->PlaceForScreen({800, 0});
    EXPECT_NEAR(list->size.x, 1580, 1e-3f);
    EXPECT_NEAR(list->size.y, 3000, 1e-3f);
    EXPECT_NEAR(list->Growth().y, 0, 1e-3f);
}

TEST_F(CanvasTest, AGridFittingItsWidthTakesMoreColumnsAndCentresThem) {
    UiRect* holder = Rect("Holder", {540, 960}, {780, 600});
    auto* grid = holder->GetGameObject().AddComponent<GridLayout>();
    grid->cellSize = {220, 220};
    grid->spacing = {60, 60};
    grid->columns = 3;
    std::vector<UiRect*> cells;
    for (int i = 0; i < 10; ++i) cells.push_back(Rect("Cell", {0, 0}, {10, 10}, &holder->GetGameObject()));
    struct Case {
        bool fit;
        float width;
        int columns;
    };
    const Case cases[] = {
        {false, 1946, 3},  // without fitting, the authored count whatever the width
        {true, 780, 3},    // the authored width holds the authored count
        {true, 700, 3},    // never fewer than authored
        {true, 1059, 3},   // one pixel short of a fourth
        {true, 1060, 4},   // ten cells in three rows: four, four and two
        {true, 1946, 5},   // seven fit, but ten go in two even rows of five
        {true, 3000, 10},  // all in one row
    };
    for (const Case& c : cases) {
        grid->fitColumns = c.fit;
        holder->size.x = c.width;
        EXPECT_EQ(grid->ColumnsInUse(), c.columns) << c.width;
        engine.Frame(1.0f / 60);  // the grid lays its cells out in its late update
        // The last cell of the first row, the first of the second.
        const float rowY = cells[0]->GetTransform().Position().y;
        EXPECT_NEAR(cells[static_cast<size_t>(c.columns) - 1]->GetTransform().Position().y, rowY, 1e-3f);
        if (c.columns < 10) {
            EXPECT_LT(cells[static_cast<size_t>(c.columns)]->GetTransform().Position().y, rowY - 1);
        }
        if (c.fit) {  // the columns used sit in the middle of the rect
            const float left = cells[0]->Min().x - holder->Min().x;
            const float right = holder->Max().x - cells[static_cast<size_t>(c.columns) - 1]->Max().x;
            EXPECT_NEAR(left, std::max(0.0f, right), 1e-2f) << c.width;
        }
    }
}

TEST(BeyondViewEdge, AMarkerPastTheReferenceEdgeStaysAsFarPastTheViewsEdge) {
    struct Case {
        int w, h, side;
        float x;  // where the marker is placed
    };
    const Case cases[] = {{1080, 1920, 1, 5.5f},
                          {1920, 1080, 1, 5.5f},
                          {1920, 1080, -1, -5.5f},
                          {1000, 1000, -1, -5.5f},
                          {1080, 2520, 1, 5.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " side " + std::to_string(c.side));
        Engine engine;
        std::string err;
        auto r = Renderer::CreateHeadless(&err);
        ASSERT_TRUE(r) << err;
        engine.AddSystem(std::make_unique<RenderSystem>(std::move(r), c.w, c.h));
        GameObject* eye = engine.GetScene().CreateObject("Cam");
        eye->GetTransform().SetPosition({0, 0, -10});
        Camera* cam = eye->AddComponent<Camera>();
        GameObject* marker = engine.GetScene().CreateObject("CloudStart");
        marker->GetTransform().SetPosition({c.x, 4.6f, 0});
        marker->AddComponent<BeyondViewEdge>()->side = c.side;
        for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);  // placed once, however many frames pass
        // Its distance past the view's edge on the screen, in reference pixels, is what it was on the
        // reference screen.
        const ScreenFit fit{c.w, c.h};
        const float screenX = cam->WorldToScreenPoint(marker->GetTransform().Position()).x;
        const float past = c.side > 0 ? screenX - fit.Max().x : fit.Min().x - screenX;
        const float pastOnReference = c.side > 0 ? cam->WorldToScreenPoint({c.x, 0, 0}).x - kReferenceWidth
                                                 : -cam->WorldToScreenPoint({c.x, 0, 0}).x;
        EXPECT_NEAR(past, pastOnReference, 0.05f);
        EXPECT_NEAR(marker->GetTransform().Position().y, 4.6f, 1e-5f);
    }
}

}  // namespace
