// Rendering through the public API on every backend: headless; a window (SDL's dummy video driver, so no
// display is needed; skipped where SDL lacks it), which has no GPU and so shows surface compositing; and the
// GPU backend's texture compositing, run here on SDL's software renderer over a surface, with its atlas and
// with every raster in a texture of its own.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <cairo/cairo.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include <snoot/picture.h>
#include <snoot/renderer.h>

#include "render/texture_compositor.h"

using namespace snoot;

namespace {

// Each of these differs from the others by a full 255 in at least one channel, so the default
// tolerance of 48 in Near cannot take one for another.
constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kYellow{1, 1, 0, 1};
// An untouched pixel stays at least 215 levels away from each of the four colours above in one
// channel; the closest is blue, 255 against 40.
constexpr Color kClear = Color::Rgb8(20, 30, 40);

bool Near(std::array<uint8_t, 4> p, Color c, int tolerance = 48) {
    auto close = [&](uint8_t v, float f) {
        return std::abs(int(v) - int(std::lround(f * 255))) <= tolerance;
    };
    return close(p[0], c.r) && close(p[1], c.g) && close(p[2], c.b) && close(p[3], c.a);
}

std::string Show(std::array<uint8_t, 4> p) {
    return "(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
           std::to_string(p[3]) + ")";
}

// A macro, so that a failure is reported at the caller's line rather than inside a helper. The
// image and coordinates appear more than once in the expansion, so pass expressions without side
// effects. A braced colour with commas in it must be wrapped in parentheses, or the preprocessor
// splits it into several arguments.
#define EXPECT_PIXEL(image, x, y, color)       \
    EXPECT_TRUE(Near((image).At(x, y), color)) \
        << "at (" << (x) << "," << (y) << "): " << Show((image).At(x, y))

// The pivot is the centre, so Place puts the middle of the rectangle at the given point: 10 x 10
// units at scale 4 around (50, 40) cover x 30..70 and y 20..60.
Picture Solid(Vec2 size, Color c) {
    return Picture::Vector(size, size * 0.5f, {Shape::Rect({0, 0}, size).Fill(c)});
}

// Left half red, right half blue; 20 x 10 units.
Picture Halves() {
    // The pivot (10, 5) lies on the seam between the colours, so turning or flipping moves the
    // halves around a fixed point. Samples have to be taken away from that point, where red and
    // blue meet.
    return Picture::Vector(
        {20, 10}, {10, 5},
        {Shape::Rect({0, 0}, {10, 10}).Fill(kRed), Shape::Rect({10, 0}, {10, 10}).Fill(kBlue)});
}

TextItem Text(const char* text, float sizePx, Color color = Color::White(), Vec2 position = {}) {
    TextItem t;
    t.text = text;
    t.sizePx = sizePx;
    t.color = color;
    t.position = position;
    return t;
}

// Puts the picture's pivot at a frame pixel; scale is frame pixels per picture unit and rotation
// is in degrees, positive counter-clockwise on screen. The item holds the address of p, so p must
// outlive every use of the item: never pass a temporary, and do not grow a vector of pictures
// after placing its elements.
PictureItem Place(const Picture& p, Vec2 at, float rotation = 0, float scale = 1, bool flipX = false,
                  bool flipY = false) {
    PictureItem item;
    item.picture = &p;
    item.transform = Affine2::Placement(at, rotation, {scale, scale}, p.Pivot(), flipX, flipY);
    return item;
}

// The parameter names the backend under test. A test calls Make first, through MAKE_OR_SKIP, and
// then Frame as often as it likes, since Frame uses the renderer that Make stored.
class RenderTest : public ::testing::TestWithParam<std::string> {
  protected:
    // The renderer goes first because it draws into the surface or window below it, and the video
    // subsystem goes last because the window belongs to it. Each step has its own check, as a
    // backend sets up just some of these and a skipped test may have stopped halfway.
    void TearDown() override {
        _renderer.reset();
        if (_surface) SDL_FreeSurface(_surface);
        if (_window) SDL_DestroyWindow(_window);
        if (_videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Headless() const { return GetParam() == "headless"; }

    // The renderer for frames of w x h (the window is made that size).
    Renderer& Make(int w, int h, RendererOptions options = {}) {
        std::string error;
        // Chooses the backend from the parameter. Whichever step fails, _renderer stays empty and
        // _skip receives the reason, so the branches need no error handling of their own.
        if (Headless()) {
            _renderer = Renderer::CreateHeadless(&error, options);
        } else if (GetParam().rfind("textures", 0) == 0) {
            // The branch matches any parameter that starts with "textures", but the atlas is on
            // for the exact name alone; "textures_own" therefore runs the same compositor with a
            // texture for each raster.
            options.atlas = GetParam() == "textures";
            // This surface plays the part of the window. Its ARGB8888 layout is what the letterbox
            // test relies on when it unpacks pixels with shifts of 16, 8, 0 and 24.
            _surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            auto compositor =
                internal::TextureCompositor::Create(SDL_CreateSoftwareRenderer(_surface), options, &error);
            if (compositor) _renderer = internal::WrapCompositor(std::move(compositor));
        } else {
            // The hint has to be set before the video subsystem starts, because SDL picks its
            // driver at that moment. Each later step runs only if the one before it worked, so a
            // build of SDL without the dummy driver ends in a skip.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
            _videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            if (_videoUp) _window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
            if (_window) _renderer = Renderer::CreateForWindow(_window, &error, options);
        }
        if (!_renderer) _skip = "no renderer: " + error + " " + SDL_GetError();
        return *_renderer;
    }

    // Renders one frame and reads it back, so each call also adds one to the renderer's frame
    // count. The checks are EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value; after a failure the image is still returned. Its size is that of the frame,
    // not of the window.
    Image Frame(const DrawList& list, int w, int h, Color clear = kClear) {
        std::string error;
        EXPECT_TRUE(_renderer->Render(list, w, h, clear, &error)) << error;
        Image image = _renderer->ReadPixels(&error);
        EXPECT_EQ(image.width, w) << error;
        EXPECT_EQ(image.height, h);
        return image;
    }

    // _surface is set for the texture backends alone and _window for the window backend alone; the
    // headless backend uses neither. _videoUp records that SDL_InitSubSystem succeeded, so that
    // TearDown balances it with exactly one SDL_QuitSubSystem.
    std::unique_ptr<Renderer> _renderer;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    bool _videoUp = false;
    std::string _skip;
};

// GTEST_SKIP returns from the function it stands in, so this must expand inside the test body; in
// a helper it would leave just the helper. __VA_OPT__ adds the comma only when options are given.
// The cast to void keeps tests that never use renderer free of unused-variable warnings.
#define MAKE_OR_SKIP(w, h, ...)            \
    Make(w, h __VA_OPT__(, ) __VA_ARGS__); \
    if (!_renderer) GTEST_SKIP() << _skip; \
    Renderer& renderer = *_renderer;       \
    (void)renderer

TEST_P(RenderTest, ARedPictureCoversItsBoxAndNothingElse) {
    MAKE_OR_SKIP(100, 80);
    Picture red = Solid({10, 10}, kRed);
    DrawList list;
    list.AddPicture(Place(red, {50, 40}, 0, 4), 0);  // covers x 30..70, y 20..60
    Image image = Frame(list, 100, 80);
    int wrong = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            // The box's edges fall at x 30 and 70 and y 20 and 60. Columns 29, 30, 69 and 70, and
            // the matching rows, belong to neither test, which leaves room for soft edges.
            // Counting the wrong pixels gives one failure instead of thousands.
            bool inside = x >= 31 && x < 69 && y >= 21 && y < 59;
            bool outside = x < 29 || x >= 71 || y < 19 || y >= 61;
            if ((inside && !Near(image.At(x, y), kRed)) || (outside && !Near(image.At(x, y), kClear)))
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_PIXEL(image, 50, 40, kRed);
    EXPECT_PIXEL(image, 10, 10, kClear);
}

// redAt and blueAt are the frame pixels where the centres of the two halves of Halves() should
// land.
struct TurnCase {
    const char* name;
    float rotation;
    bool flipX, flipY;
    Vec2 redAt, blueAt;
};

TEST_P(RenderTest, RotationAndFlipLandWhereExpected) {
    MAKE_OR_SKIP(100, 100);
    Picture halves = Halves();  // 40 x 20 px at scale 2, pivot on (50, 50)
    // The centre of the red half is 5 units left of the pivot, 10 px at scale 2, hence (40, 50)
    // upright. A counter-clockwise quarter turn swings left to below, (50, 60). An eighth turn
    // moves it 10·cos(45°), about 7 px, on each axis: (43, 57). The flip is applied before the
    // turn: red goes to the right, and the quarter turn then takes it up to (50, 40).
    const TurnCase cases[] = {
        {"upright", 0, false, false, {40, 50}, {60, 50}},
        {"quarter turn counter-clockwise", 90, false, false, {50, 60}, {50, 40}},
        {"half turn", 180, false, false, {60, 50}, {40, 50}},
        {"quarter turn clockwise", -90, false, false, {50, 40}, {50, 60}},
        {"eighth turn", 45, false, false, {43, 57}, {57, 43}},
        {"flip x", 0, true, false, {60, 50}, {40, 50}},
        {"flip y keeps left and right", 0, false, true, {40, 50}, {60, 50}},
        {"flip x then quarter turn", 90, true, false, {50, 40}, {50, 60}},
    };
    for (const TurnCase& c : cases) {
        DrawList list;
        list.AddPicture(Place(halves, {50, 50}, c.rotation, 2, c.flipX, c.flipY), 0);
        Image image = Frame(list, 100, 100);
        EXPECT_TRUE(Near(image.At(int(c.redAt.x), int(c.redAt.y)), kRed)) << c.name;
        EXPECT_TRUE(Near(image.At(int(c.blueAt.x), int(c.blueAt.y)), kBlue)) << c.name;
        // This pixel is 30 px above the pivot, while the picture's corners are about 22.4 px away
        // from it, so no angle may colour it.
        EXPECT_TRUE(Near(image.At(50, 20), kClear)) << c.name;
    }
    // A top/bottom picture shows what flip y does.
    Picture stacked = Picture::Vector(
        {10, 10}, {5, 5},
        {Shape::Rect({0, 0}, {10, 5}).Fill(kGreen), Shape::Rect({0, 5}, {10, 5}).Fill(kYellow)});
    DrawList list;
    // Both copies are 40 px squares spanning y 30..70 with the seam at 50. The flip is about the
    // central pivot, so it leaves the box in place and swaps the colours 10 px above and below the
    // seam.
    list.AddPicture(Place(stacked, {30, 50}, 0, 4), 0);
    list.AddPicture(Place(stacked, {70, 50}, 0, 4, false, true), 0);
    Image image = Frame(list, 100, 100);
    EXPECT_PIXEL(image, 30, 40, kGreen);
    EXPECT_PIXEL(image, 30, 60, kYellow);
    EXPECT_PIXEL(image, 70, 40, kYellow);
    EXPECT_PIXEL(image, 70, 60, kGreen);
}

TEST_P(RenderTest, PolylineHasItsWidthRoundJoinsAndRoundCaps) {
    MAKE_OR_SKIP(200, 160);
    const Color ink = Color::Rgb8(250, 200, 60);
    DrawList list;
    std::vector<Vec2> straight = {{20, 30}, {180, 30}};
    // A width of 20 around y 30 covers rows 20..40. The samples at y 18 and 42 are 12 px from the
    // centre line, just past the half width of 10.
    list.AddPolyline(straight, 20, ink, 0);
    std::vector<Vec2> corner = {
        {40, 110}, {100, 110}, {100, 60}};  // turns up: the outer side is bottom-right
    list.AddPolyline(corner, 30, ink, 0);
    Image image = Frame(list, 200, 160);

    // Counts the rows the line covers in column 60, stopping at 80 to stay clear of the second
    // line, which begins at y 95. With a tolerance of 100 an edge row counts once red reaches 150,
    // a little over half covered, so the count may be one off from 20.
    int covered = 0;
    for (int y = 0; y < 80; ++y)
        if (Near(image.At(60, y), ink, 100)) ++covered;
    EXPECT_NEAR(covered, 20, 1);
    EXPECT_PIXEL(image, 100, 30, ink);
    EXPECT_PIXEL(image, 100, 18, kClear);
    EXPECT_PIXEL(image, 100, 42, kClear);

    // The half width, 15 px, is the radius of both the join and the caps. The last sample also
    // tells a round cap from a square one, which would reach back to x 25 and cover (28, 98).
    EXPECT_PIXEL(image, 108, 118, ink);     // 11.3 px from the corner: inside the round join
    EXPECT_PIXEL(image, 113, 123, kClear);  // 18 px: a mitred corner would cover it, a round one does not
    EXPECT_PIXEL(image, 31, 110, ink);      // 9 px behind the start: round cap
    EXPECT_PIXEL(image, 28, 98, kClear);    // 17 px from the start
}

TEST_P(RenderTest, TranslucentPolylineDoesNotDarkenWhereItCrossesItself) {
    MAKE_OR_SKIP(100, 100);
    DrawList list;
    // The first and last segments cross at (50, 50), while (35, 35) lies on the first alone.
    // Half-transparent blue over white gives (128, 128, 255). Blending the crossing twice would
    // give 64 in red and green, well outside the tolerance of 12, so the line has to be composited
    // as one shape.
    std::vector<Vec2> cross = {{20, 20}, {80, 80}, {80, 20}, {20, 80}};
    list.AddPolyline(cross, 12, {0, 0, 1, 0.5f}, 0);
    Image image = Frame(list, 100, 100, Color::White());
    auto once = image.At(35, 35), twice = image.At(50, 50);
    EXPECT_TRUE(Near(once, Color::Rgb8(128, 128, 255), 12)) << Show(once);
    EXPECT_TRUE(Near(twice, Color::Rgb8(128, 128, 255), 12)) << Show(twice);
}

TEST_P(RenderTest, CirclesAndRectsFillTheirArea) {
    MAKE_OR_SKIP(100, 100);
    DrawList list;
    list.AddCircle({30, 30}, 10, kYellow, 0);
    list.AddCircle({70, 30}, 8, {1, 1, 0, 0.5f}, 0);
    // Rectangles are x, y, width, height, so this one spans x 10..90 and y 60..80; the black
    // samples at (50, 85) and (5, 70) lie just below and to the left of it.
    list.AddRect({10, 60, 80, 20}, kGreen, 0);
    Image image = Frame(list, 100, 100, Color::Black());
    EXPECT_PIXEL(image, 30, 30, kYellow);
    EXPECT_PIXEL(image, 37, 30, kYellow);
    EXPECT_PIXEL(image, 30, 43, Color::Black());
    EXPECT_PIXEL(image, 70, 30, Color::Rgb8(128, 128, 0));
    EXPECT_PIXEL(image, 50, 70, kGreen);
    EXPECT_PIXEL(image, 50, 85, Color::Black());
    EXPECT_PIXEL(image, 5, 70, Color::Black());
}

TEST_P(RenderTest, HigherSortKeysDrawOnTopAndEqualKeysKeepTheirOrder) {
    MAKE_OR_SKIP(100, 40);
    DrawList list;
    // Items are ordered by key first and by the order they were added second, so the sort must be
    // stable: without that, yellow could end up under green at (80, 20). The sample at (72, 20) is
    // inside green but left of yellow, which starts at x 75.
    list.AddRect({0, 0, 60, 40}, kRed, 1);    // added first, but above
    list.AddRect({40, 0, 60, 40}, kBlue, 0);  // overlap 40..60
    list.AddRect({70, 10, 20, 20}, kGreen, 0.5f);
    list.AddRect({75, 15, 10, 10}, kYellow, 0.5f);  // same key, added later: on top
    Image image = Frame(list, 100, 40);
    EXPECT_PIXEL(image, 50, 20, kRed);
    EXPECT_PIXEL(image, 65, 5, kBlue);
    EXPECT_PIXEL(image, 72, 20, kGreen);
    EXPECT_PIXEL(image, 80, 20, kYellow);
}

TEST_P(RenderTest, ClipRectsCutEveryKindOfItem) {
    MAKE_OR_SKIP(120, 60);
    Picture red = Solid({10, 10}, kRed);
    DrawList list;
    // Clips are frame-pixel rectangles too: x 10..30 and x 70..90. Each clear sample lies where
    // the item would have drawn without its clip. The picture, for one, spans x 50..110, so (60,
    // 30) and (95, 30) would be red.
    DrawList::ClipId left = list.AddClip({10, 10, 20, 40});
    DrawList::ClipId right = list.AddClip({70, 10, 20, 40});
    list.AddRect({0, 0, 60, 60}, kGreen, 0, left);
    list.AddPicture(Place(red, {80, 30}, 0, 6), 0, right);  // 60 px wide, cut to 20
    std::vector<Vec2> line = {{0, 55}, {120, 55}};
    list.AddPolyline(line, 6, kBlue, 0, list.AddClip({0, 0, 50, 60}));
    Image image = Frame(list, 120, 60);
    EXPECT_PIXEL(image, 20, 30, kGreen);
    EXPECT_PIXEL(image, 5, 30, kClear);
    EXPECT_PIXEL(image, 40, 30, kClear);
    EXPECT_PIXEL(image, 80, 30, kRed);
    EXPECT_PIXEL(image, 60, 30, kClear);
    EXPECT_PIXEL(image, 95, 30, kClear);
    EXPECT_PIXEL(image, 30, 55, kBlue);
    EXPECT_PIXEL(image, 80, 55, kClear);
}

TEST_P(RenderTest, TintMultipliesThePicture) {
    MAKE_OR_SKIP(100, 40);
    // White times a tint is the tint itself, so the samples read the tint directly. Half alpha
    // over black gives 128 in every colour channel.
    Picture white = Solid({10, 10}, Color::White());
    DrawList list;
    PictureItem green = Place(white, {25, 20}, 0, 3);
    green.tint = kGreen;
    PictureItem faded = Place(white, {75, 20}, 0, 3);
    faded.tint = {1, 1, 1, 0.5f};
    list.AddPicture(green, 0);
    list.AddPicture(faded, 0);
    Image image = Frame(list, 100, 40, Color::Black());
    EXPECT_PIXEL(image, 25, 20, kGreen);
    EXPECT_PIXEL(image, 75, 20, Color::Rgb8(128, 128, 128));
}

struct FillCase {
    const char* name;
    FillMethod method;
    float fill;
    std::vector<Vec2> shown, hidden;  // offsets from the picture's centre, in pixels (40 x 40 box)
};

TEST_P(RenderTest, FillAmountClipsHorizontallyOrRadially) {
    MAKE_OR_SKIP(60, 60);
    Picture red = Solid({10, 10}, kRed);
    // Horizontal fill grows from the left edge: half of the 40 px box shows x 10..30, offsets
    // -20..0. Radial fill starts at the top and runs clockwise, so a quarter shows the upper right
    // alone and three quarters leave out the upper left alone. Offsets have y pointing down, as in
    // the frame.
    const FillCase cases[] = {
        {"horizontal half", FillMethod::Horizontal, 0.5f, {{-15, 0}, {-5, 10}}, {{5, 0}, {15, -10}}},
        {"horizontal full", FillMethod::Horizontal, 1, {{-15, 0}, {15, 0}}, {}},
        {"horizontal none", FillMethod::Horizontal, 0, {}, {{-15, 0}, {15, 0}}},
        {"radial quarter", FillMethod::Radial, 0.25f, {{10, -10}}, {{-10, -10}, {10, 10}, {-10, 10}}},
        {"radial three quarters", FillMethod::Radial, 0.75f, {{10, -10}, {10, 10}, {-10, 10}}, {{-10, -10}}},
    };
    for (const FillCase& c : cases) {
        DrawList list;
        PictureItem item = Place(red, {30, 30}, 0, 4);
        item.fill = c.fill;
        item.fillMethod = c.method;
        list.AddPicture(item, 0);
        Image image = Frame(list, 60, 60);
        for (Vec2 o : c.shown) EXPECT_TRUE(Near(image.At(30 + int(o.x), 30 + int(o.y)), kRed)) << c.name;
        for (Vec2 o : c.hidden) EXPECT_TRUE(Near(image.At(30 + int(o.x), 30 + int(o.y)), kClear)) << c.name;
    }
}

TEST_P(RenderTest, TextDrawsInkWhereItsAlignmentPutsIt) {
    MAKE_OR_SKIP(200, 120);
    // The x range of light pixels in rows y0..y1.
    auto inkColumns = [](const Image& image, int y0, int y1, int* first, int* last) {
        // With no light pixel in the rows, the outputs stay at first = width and last = -1. That
        // empty range is meaningless as a position, so each call below that reads them also checks
        // the count.
        int count = 0;
        *first = image.width;
        *last = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.At(x, y)[0] > 128) {
                    ++count;
                    *first = std::min(*first, x);
                    *last = std::max(*last, x);
                }
        return count;
    };
    DrawList list;
    // The three lines share x 100, which is in turn the left edge, the right edge and the centre
    // of the text; only y and the alignment change between them.
    TextItem t = Text("Snoot", 24, Color::White(), {100, 5});
    list.AddText(t, 0);
    t.position.y = 45;
    t.align = TextAlign::Right;
    list.AddText(t, 0);
    t.position.y = 85;
    t.align = TextAlign::Center;
    list.AddText(t, 0);
    Image image = Frame(list, 200, 120, Color::Black());
    int first, last;
    EXPECT_GT(inkColumns(image, 0, 40, &first, &last), 60);
    EXPECT_GE(first, 100);
    // t is the centred line by now, but its width serves for the first line as well, because text
    // and size are the same in all three.
    Vec2 size = renderer.MeasureText(t);
    EXPECT_NEAR(last - first, size.x, 4);
    EXPECT_GT(inkColumns(image, 40, 80, &first, &last), 60);
    EXPECT_LE(last, 101);
    EXPECT_GT(inkColumns(image, 80, 120, &first, &last), 60);
    EXPECT_NEAR((first + last) / 2.0, 100, 3);
    EXPECT_EQ(inkColumns(image, 30, 42, &first, &last), 0) << "the first line stays within its line box";
}

TEST_P(RenderTest, TextMeasuresLinesWeightAndSurvivesBrokenUtf8) {
    MAKE_OR_SKIP(200, 60);
    TextItem one = Text("Hello", 20);
    TextItem two = one;
    two.text = "Hello\nHello";
    TextItem twice = one;
    twice.text = "HelloHello";
    // Width is that of the longest line and height grows with the number of lines: two equal lines
    // are as wide as one and twice as high.
    Vec2 a = renderer.MeasureText(one), b = renderer.MeasureText(two), c = renderer.MeasureText(twice);
    EXPECT_GT(a.x, 20);
    EXPECT_FLOAT_EQ(b.x, a.x);
    EXPECT_NEAR(b.y, 2 * a.y, 0.01);
    EXPECT_NEAR(c.x, 2 * a.x, 1);

    auto ink = [&](const TextItem& item) {
        DrawList list;
        list.AddText(item, 0);
        Image image = Frame(list, 200, 60, Color::Black());
        int count = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x) count += image.At(x, y)[0] > 128;
        return count;
    };
    TextItem bold = one;
    bold.bold = true;
    bold.color = one.color = Color::White();
    int regular = ink(one);
    EXPECT_GT(regular, 40);
    EXPECT_GT(ink(bold), regular);
    TextItem broken = one;
    // The bytes ff and fe never occur in valid UTF-8. The valid text on both sides must still
    // leave ink. A hex escape takes in every hex digit that follows it, so the space after fe is
    // what ends it.
    broken.text = "ok \xff\xfe ok";
    EXPECT_GT(ink(broken), 20);
}

TEST_P(RenderTest, EachPictureIsRasterisedOnceAcrossFrames) {
    MAKE_OR_SKIP(200, 100);
    Picture a = Halves(), b = Solid({5, 5}, kGreen);
    TextItem label = Text("Score 10", 16, Color::White(), {10, 80});
    for (int frame = 0; frame < 6; ++frame) {
        // The two placements of a share angle and scale, so they need one raster between them; b
        // needs another, which makes two for all six frames. The rasterisation counts and frames
        // add up over the renderer's life, while itemsDrawn tells about the last frame only: 4,
        // not 24.
        DrawList list;
        list.AddPicture(Place(a, {50.0f + frame * 3, 50}, 30, 2), 0);  // moves by whole pixels, same turn
        list.AddPicture(Place(a, {150, 50}, 30, 2), 0);                // the same raster serves both
        list.AddPicture(Place(b, {100, 20}, 0, 4), 1);
        list.AddText(label, 2);
        ASSERT_TRUE(renderer.Render(list, 200, 100, kClear));
    }
    EXPECT_EQ(renderer.Stats().pictureRasterisations, 2u);
    EXPECT_EQ(renderer.Stats().textRasterisations, 1u);
    EXPECT_EQ(renderer.Stats().itemsDrawn, 4u);
    EXPECT_EQ(renderer.Stats().frames, 6u);

    DrawList list;
    // b now appears at scale 8 instead of 4, and the label has other characters, so each needs one
    // more raster: 2 becomes 3 and 1 becomes 2.
    list.AddPicture(Place(b, {100, 20}, 0, 8), 1);  // twice the size: a new raster
    label.text = "Score 11";
    list.AddText(label, 2);
    ASSERT_TRUE(renderer.Render(list, 200, 100, kClear));
    EXPECT_EQ(renderer.Stats().pictureRasterisations, 3u);
    EXPECT_EQ(renderer.Stats().textRasterisations, 2u);
}

TEST_P(RenderTest, PicturesOutsideTheFrameAreNeitherDrawnNorRasterised) {
    MAKE_OR_SKIP(100, 100);
    Picture red = Solid({10, 10}, kRed);
    DrawList list;
    // At scale 2 this is a 20 px square spanning x -110..-90, wholly left of the frame.
    list.AddPicture(Place(red, {-100, 50}, 0, 2), 0);
    list.AddPicture(Place(red, {50, 50}, 0, 0), 0);  // scaled to nothing
    PictureItem broken = Place(red, {50, 50}, 0, 2);
    // Every ordered comparison with NaN is false, so a check that merely asks whether the box lies
    // outside the frame would let this item through. It has to be left out before anything is
    // rasterised.
    broken.transform.a = NAN;
    list.AddPicture(broken, 0);
    list.AddPicture({}, 0);  // no picture at all
    Image image = Frame(list, 100, 100);
    EXPECT_EQ(renderer.Stats().pictureRasterisations, 0u);
    EXPECT_EQ(renderer.Stats().itemsDrawn, 0u);
    EXPECT_PIXEL(image, 50, 50, kClear);
}

TEST_P(RenderTest, RastersOfPicturesThatAreGoneAreDropped) {
    MAKE_OR_SKIP(100, 100);
    {
        // The inner block ends the picture's life while the renderer lives on. Three frames keep
        // one raster for it; the next frame, although its list is empty, must notice that the
        // picture is gone and drop that raster.
        Picture temporary = Solid({10, 10}, kRed);
        DrawList list;
        list.AddPicture(Place(temporary, {50, 50}, 0, 3), 0);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(renderer.Render(list, 100, 100, kClear));
        EXPECT_EQ(renderer.Stats().cachedRasters, 1u);
    }
    ASSERT_TRUE(renderer.Render(DrawList{}, 100, 100, kClear));
    EXPECT_EQ(renderer.Stats().cachedRasters, 0u);
}

TEST_P(RenderTest, TheCacheStaysWithinItsBudget) {
    MAKE_OR_SKIP(100, 100, RendererOptions{.cacheBudgetBytes = 1});
    // All five pictures stay alive to the end, so a raster that disappears was evicted by the
    // budget and not because its picture was destroyed. A budget of 1 byte is smaller than any
    // raster, yet what the current frame draws has to stay cached.
    std::vector<Picture> pictures;
    for (int i = 0; i < 5; ++i) pictures.push_back(Solid({10, 10}, Color::Rgb8(50 * i, 0, 0)));
    for (const Picture& p : pictures) {
        DrawList list;
        list.AddPicture(Place(p, {50, 50}, 0, 3), 0);
        ASSERT_TRUE(renderer.Render(list, 100, 100, kClear));
        EXPECT_EQ(renderer.Stats().cachedRasters, 1u) << "only what the last frame drew is kept";
    }
    EXPECT_EQ(renderer.Stats().pictureRasterisations, 5u);
}

TEST_P(RenderTest, HugePicturesAreCappedAndStillCoverTheFrame) {
    MAKE_OR_SKIP(80, 80);
    Picture red = Solid({10, 10}, kRed);
    DrawList list;
    list.AddPicture(Place(red, {40, 40}, 0, 1000), 0);  // 10 000 px on a side
    Image image = Frame(list, 80, 80);
    EXPECT_PIXEL(image, 0, 0, kRed);
    EXPECT_PIXEL(image, 79, 79, kRed);
    // The bound is a raster of 4096 x 4096 pixels at 4 bytes, 64 MiB. Uncapped, this picture would
    // take 10 000 x 10 000 x 4 bytes, 400 MB. The capped raster must still be stretched to its
    // full place, which is why opposite corners of the frame are sampled.
    EXPECT_LE(renderer.Stats().cachedBytes, size_t(4096) * 4096 * 4);
}

TEST_P(RenderTest, OutsizedItemsStayBounded) {
    MAKE_OR_SKIP(100, 100);
    DrawList list;
    // The text is hidden by the circle above it, which is far larger than the frame, but it still
    // counts as drawn: hence three items.
    TextItem huge = Text("WWWWWWWWWWWW", 3000, kGreen, {-50, -50});
    list.AddText(huge, 0);
    list.AddCircle({50, 50}, 1000, kBlue, 1);
    std::vector<Vec2> trail;
    for (int i = 0; i < 10000; ++i)
        trail.push_back({50 + 40 * std::sin(i * 0.01f), 50 + 40 * std::cos(i * 0.013f)});
    list.AddPolyline(trail, 3, kYellow, 2);
    Image image = Frame(list, 100, 100);
    EXPECT_PIXEL(image, 2, 98, kBlue);
    EXPECT_EQ(renderer.Stats().itemsDrawn, 3u);
    EXPECT_LE(renderer.Stats().cachedBytes, size_t(4096) * 4096 * 4 + 1024);
    int yellow = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) yellow += Near(image.At(x, y), kYellow);
    EXPECT_GT(yellow, 500);
}

TEST_P(RenderTest, OffscreenRenderingLeavesTheFrameAlone) {
    MAKE_OR_SKIP(60, 40);
    DrawList frame;
    frame.AddRect({0, 0, 60, 40}, kRed, 0);
    std::string error;
    ASSERT_TRUE(renderer.Render(frame, 60, 40, kClear, &error)) << error;
    DrawList model;
    model.AddCircle({25, 15}, 8, kBlue, 0);
    // The order matters: the capture comes between rendering the frame and reading it back. Pixel
    // (25, 15) is blue in the capture and must still be red in the frame, so the two may not share
    // a target.
    Image capture = renderer.RenderOffscreen(model, 50, 30, Color::Clear(), &error);
    ASSERT_EQ(capture.width, 50) << error;
    ASSERT_EQ(capture.height, 30);
    EXPECT_PIXEL(capture, 25, 15, kBlue);
    EXPECT_EQ(capture.At(2, 2)[3], 0) << "the clear colour is transparent";
    Image image = renderer.ReadPixels(&error);
    ASSERT_EQ(image.width, 60) << error;
    EXPECT_PIXEL(image, 25, 15, kRed);
}

TEST_P(RenderTest, BadFrameSizesAndEarlyReadsAreErrors) {
    MAKE_OR_SKIP(10, 10);
    std::string error;
    // Must stay the first use of the renderer, since any successful Render would make a frame
    // available. The failed calls after it give back false or an empty image and put a new message
    // in error.
    Image early = renderer.ReadPixels(&error);
    EXPECT_TRUE(early.Empty());
    EXPECT_EQ(error, "renderer: no frame has been rendered yet");
    EXPECT_FALSE(renderer.Render(DrawList{}, 0, 10, kClear, &error));
    EXPECT_EQ(error, "renderer: frame size 0x10 is outside 1..16384");
    EXPECT_TRUE(renderer.RenderOffscreen(DrawList{}, 10, -1, kClear, &error).Empty());
    EXPECT_EQ(error, "renderer: frame size 10x-1 is outside 1..16384");
}

TEST_P(RenderTest, AFrameOfAnotherSizeThanTheWindowIsLetterboxed) {
    if (Headless()) GTEST_SKIP() << "a headless frame has no window";
    MAKE_OR_SKIP(100, 100);
    EXPECT_FALSE(renderer.IsHeadless());
    DrawList list;
    list.AddRect({0, 0, 25, 100}, kRed, 0);
    // The frame is half as wide as the window, so it sits between bars of 25 px and window x is
    // frame x plus 25. ReadPixels gives the frame without its bars; those show only in what
    // Present puts out.
    Image image = Frame(list, 50, 100);
    EXPECT_PIXEL(image, 10, 50, kRed);
    EXPECT_PIXEL(image, 40, 50, kClear);
    renderer.Present();
    if (_surface) {  // what the window shows: the frame centred between black bars
        auto shown = [&](int x, int y) {
            // pitch is the length of a row in bytes and may include padding, so it is divided by 4
            // to step in whole pixels. The shifts then turn ARGB into the RGBA order that Near
            // expects. Window x 10 is in the left bar, 35 is frame x 10 (red) and 65 is frame x 40
            // (clear).
            uint32_t p = static_cast<const uint32_t*>(_surface->pixels)[y * _surface->pitch / 4 + x];
            return std::array<uint8_t, 4>{uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
        };
        EXPECT_TRUE(Near(shown(10, 50), Color::Black())) << Show(shown(10, 50));
        EXPECT_TRUE(Near(shown(35, 50), kRed)) << Show(shown(35, 50));
        EXPECT_TRUE(Near(shown(65, 50), kClear)) << Show(shown(65, 50));
    }
}

// These strings are the ones Headless and Make compare against; any other value would fall through
// to the window branch. They also become part of the test names, where gtest allows only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, RenderTest,
                         ::testing::Values("headless", "window", "textures", "textures_own"),
                         [](const auto& info) { return info.param; });

TEST(HeadlessRenderer, ReusesTheRasterOfATurnedPictureAndMakesANewOneForANewAngle) {
    std::string error;
    auto renderer = Renderer::CreateHeadless(&error);
    ASSERT_TRUE(renderer) << error;
    Picture halves = Halves();
    for (int i = 0; i < 4; ++i) {
        DrawList list;
        // The same angle four times needs one raster. The 31 degree placement below needs a
        // second, so a turn of a single degree must not be served from the old one.
        list.AddPicture(Place(halves, {50, 50}, 30, 2), 0);
        ASSERT_TRUE(renderer->Render(list, 100, 100, kClear));
    }
    EXPECT_EQ(renderer->Stats().pictureRasterisations, 1u);
    DrawList list;
    list.AddPicture(Place(halves, {50, 50}, 31, 2), 0);
    ASSERT_TRUE(renderer->Render(list, 100, 100, kClear));
    EXPECT_EQ(renderer->Stats().pictureRasterisations, 2u);
    EXPECT_TRUE(renderer->IsHeadless());
}

TEST(Renderer, CreateForWindowNeedsAWindow) {
    std::string error;
    EXPECT_FALSE(Renderer::CreateForWindow(nullptr, &error));
    EXPECT_EQ(error, "renderer: no window");
}

// ---- PNG files ----

class PngTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name give each test a folder of its own, so tests running in
        // parallel do not overwrite or delete each other's files.
        _dir = std::filesystem::temp_directory_path() /
               ("snoot_png_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    std::filesystem::path _dir;
};

// Eight pixels in rows of four, RGBA with colour not multiplied by alpha. Among them are a
// half-transparent white, a fully transparent pixel and one with alpha 200, which exercise the
// conversion to and from premultiplied formats.
Image Sample() {
    Image image(4, 2);
    const uint8_t colours[8][4] = {{255, 0, 0, 255},     {0, 255, 0, 255},  {0, 0, 255, 255},
                                   {255, 255, 255, 128}, {10, 20, 30, 255}, {200, 100, 50, 255},
                                   {0, 0, 0, 0},         {90, 180, 45, 200}};
    for (int i = 0; i < 8; ++i) std::copy(colours[i], colours[i] + 4, &image.pixels[i * 4]);
    return image;
}

TEST_F(PngTest, WritePngWritesAFileCairoReadsBack) {
    std::string path = (_dir / "out.png").string(), error;
    Image image = Sample();
    ASSERT_TRUE(WritePng(path, image, &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));

    // Reading with cairo checks the file independently of ReadPng, whose errors could otherwise
    // mirror and hide those of WritePng.
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(s), 4);
    ASSERT_EQ(cairo_image_surface_get_height(s), 2);
    const uint8_t* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            // Rows are stride bytes apart, which may be more than width times 4. Each pixel is a
            // 32-bit value in the machine's byte order with alpha on top, so it is read whole and
            // taken apart with shifts: 16, 8 and 0 for red, green and blue.
            uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];  // premultiplied ARGB
            auto want = image.At(x, y);
            int a = p >> 24;
            EXPECT_EQ(a, want[3]) << x << "," << y;
            for (int k = 0; k < 3; ++k) {
                int premultiplied = (p >> (16 - 8 * k)) & 0xff;
                // Cairo's values are already multiplied by alpha, so the expected one is scaled to
                // match. Red 90 at alpha 200 is 90 · 200 / 255 = 70.6, and the stored whole number
                // may be 70 or 71.
                EXPECT_NEAR(premultiplied, want[k] * a / 255.0, 1.0) << x << "," << y << " channel " << k;
            }
        }
    cairo_surface_destroy(s);

    Image back = ReadPng(path, &error);
    ASSERT_EQ(back.width, 4) << error;
    // Both pixels compared exactly are opaque; premultiplying by full alpha loses nothing, while a
    // translucent colour may come back a level off.
    EXPECT_EQ(back.At(0, 0), image.At(0, 0));
    EXPECT_EQ(back.At(1, 1), image.At(1, 1));
}

TEST_F(PngTest, WritePngReplacesAnOldFileAndReportsFailures) {
    std::string path = (_dir / "out.png").string(), error;
    Image first(2, 2), second = Sample();
    ASSERT_TRUE(WritePng(path, first, &error)) << error;
    ASSERT_TRUE(WritePng(path, second, &error)) << error;
    EXPECT_EQ(ReadPng(path, &error).width, 4);

    // The folders in this path do not exist, and WritePng reports that rather than creating them.
    // The rfind from position 0 checks the start of the message only, as the rest may depend on
    // the system.
    std::string nowhere = (_dir / "no/such/dir/x.png").string();
    EXPECT_FALSE(WritePng(nowhere, second, &error));
    EXPECT_EQ(error.rfind(nowhere + ": cannot write PNG", 0), 0u) << error;

    Image inconsistent(3, 3);
    // A 3 x 3 image needs 36 bytes, so 5 must be refused before any pixel is read. This write and
    // the one of an empty image aim at the good file, whose width of 4 shows afterwards that
    // neither touched it.
    inconsistent.pixels.resize(5);
    EXPECT_FALSE(WritePng(path, inconsistent, &error));
    EXPECT_EQ(error, path + ": cannot write PNG: the image's pixel buffer does not match its size");
    EXPECT_FALSE(WritePng(path, Image{}, &error));
    EXPECT_EQ(ReadPng(path, &error).width, 4) << "a failed write keeps the old file";
}

TEST_F(PngTest, ImagePicturesLoadFromPngFilesAndPictureFiles) {
    std::string error;
    Image art(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            // Columns 0 and 1 become red, 2 and 3 blue. The green byte is left as Image made it,
            // and the colour checks at the end need it near 0.
            uint8_t* p = &art.pixels[(y * 4 + x) * 4];
            p[0] = x < 2 ? 255 : 0;
            p[2] = x < 2 ? 0 : 255;
            p[3] = 255;
        }
    ASSERT_TRUE(WritePng((_dir / "halves.png").string(), art, &error)) << error;
    // Each stream is a temporary, destroyed at the end of its statement, so the file is flushed
    // and closed before LoadPicture opens it.
    std::ofstream(_dir / "dog.json") << R"({"image": "halves.png", "size": [2, 1], "pivot": [1, 1]})";
    std::ofstream(_dir / "escape.json") << R"({"image": "../halves.png"})";
    std::ofstream(_dir / "lost.json") << R"({"image": "lost.png"})";

    auto direct = LoadPicture(_dir / "halves.png", &error);
    ASSERT_TRUE(direct) << error;
    EXPECT_TRUE(direct->IsImage());
    // A bare PNG gets one unit per pixel and its pivot in the centre. The JSON description below
    // overrides both, giving the same pixels a size of 2 x 1 and a pivot of (1, 1).
    EXPECT_EQ(direct->Size(), Vec2(4, 2));
    EXPECT_EQ(direct->Pivot(), Vec2(2, 1));
    auto described = LoadPicture(_dir / "dog.json", &error);
    ASSERT_TRUE(described) << error;
    EXPECT_EQ(described->Size(), Vec2(2, 1));
    EXPECT_EQ(described->Pivot(), Vec2(1, 1));
    // The expected message concerns where the path leads, not a file that cannot be found, so the
    // folder check has to come before any attempt to read the image.
    EXPECT_FALSE(LoadPicture(_dir / "escape.json", &error));
    EXPECT_EQ(error, (_dir / "escape.json").string() +
                         ": image: the image must lie inside the picture's folder, got \"../halves.png\"");
    // The message names the JSON file and the field first and the cause in the PNG reader after
    // it, so both parts are looked for separately.
    EXPECT_FALSE(LoadPicture(_dir / "lost.json", &error));
    EXPECT_NE(error.find((_dir / "lost.json").string() + ": image: "), std::string::npos) << error;
    EXPECT_NE(error.find("lost.png: cannot read PNG: no such file"), std::string::npos) << error;

    auto renderer = Renderer::CreateHeadless(&error);
    ASSERT_TRUE(renderer) << error;
    DrawList list;
    list.AddPicture(Place(*direct, {40, 20}, 0, 10), 0);  // 40 x 20 px
    ASSERT_TRUE(renderer->Render(list, 80, 40, kClear, &error)) << error;
    Image image = renderer->ReadPixels(&error);
    // The picture spans x 20..60 with its seam at 40, so these samples are 12 px to either side of
    // the seam and (10, 20) is outside.
    EXPECT_PIXEL(image, 28, 20, kRed);
    EXPECT_PIXEL(image, 52, 20, kBlue);
    EXPECT_PIXEL(image, 10, 20, kClear);
}

// Frames drawn over the kept last frame (only the changed parts redrawn) must come out as frames drawn whole.
// Each case is a few frames of a small scene; every frame is compared pixel for pixel, within the one or two
// levels by which SDL's run-length-encoded blits (used for rasters drawn again) round apart from plain ones.
struct ChangeCase {
    const char* name;
    // Gets the frame number and an empty list, and must add the whole scene each time, as nothing
    // carries over from the frame before.
    std::function<void(int frame, DrawList& list)> fill;
};

TEST(RenderOnlyChanges, FramesDrawnInPartsEqualFramesDrawnWhole) {
    // Static, so that the lambdas below can use them without capturing anything.
    static const Picture back = Halves(), red = Solid({6, 6}, kRed), green = Solid({8, 4}, kGreen);
    const ChangeCase cases[] = {
        {"a picture moving over a still one",
         [](int f, DrawList& l) {
             l.AddPicture(Place(back, {50, 40}, 0, 4), 0);
             // Steps of 7.3 px put the square at fractional positions, so its soft edges must be
             // cleaned up as well as its inside.
             l.AddPicture(Place(red, {10.0f + 7.3f * f, 30}, 0, 2), 1);
         }},
        {"a translucent dim under a turning picture, a text on top",
         [](int f, DrawList& l) {
             l.AddPicture(Place(back, {50, 40}, 0, 4), 0);
             // Covers the whole frame at half alpha. Where the picture above it turns, the old
             // pixels already hold this dimming; drawing it over them again would darken them
             // twice, so a changed part has to be rebuilt from the clear colour up.
             l.AddRect({0, 0, 100, 80}, {0, 0, 0, 0.5f}, 1);
             l.AddPicture(Place(green, {60, 40}, 17.0f * f, 3), 2);
             l.AddText(Text("12", 14, kYellow, {5, 5}), 3);
         }},
        {"a text that appears, changes and goes",
         [](int f, DrawList& l) {
             l.AddPicture(Place(back, {50, 40}, 0, 4), 0);
             // Frames run through "coins 12", "coins 7" and no text, twice over. The shorter text
             // must remove what is left of the longer one, and the missing text must uncover the
             // picture beneath.
             if (f % 3 != 2)
                 l.AddText(Text(f % 3 ? "coins 7" : "coins 12", 12, {1, 1, 1, 0.6f}, {20, 30}), 1);
         }},
        {"two pictures that swap their order",
         [](int f, DrawList& l) {
             // Only the sort key changes, from 2 to 1 and back around the other picture's 1.5.
             // Every item keeps its place and look, so comparing items without regard to their
             // order would miss the change.
             l.AddPicture(Place(red, {45, 40}, 0, 4), f % 2 ? 1.0f : 2.0f);
             l.AddPicture(Place(green, {52, 42}, 0, 4), 1.5f);
         }},
        {"a stretching translucent line and circles in a clip",
         [](int f, DrawList& l) {
             l.AddPicture(Place(back, {50, 40}, 0, 4), 0);
             std::vector<Vec2> points;
             // Frame 0 gives a line of a single point and frame 5 one of six, while the alpha
             // switches between 0.5 and 1, so the whole line changes and not just its new end.
             for (int i = 0; i <= f; ++i) points.push_back({10.0f + 9 * i, 70.0f - 6 * i});
             l.AddPolyline(points, 6, {0.2f, 0.9f, 0.3f, f % 2 ? 1.0f : 0.5f}, 1);
             auto clip = l.AddClip({20, 10, 50, 40});
             for (int i = 0; i < 4; ++i) l.AddCircle({25.0f + 12 * i, 20.0f + 3 * f}, 4, kBlue, 2, clip);
         }},
        {"a picture pulsing and one turning beneath an opaque panel, a square moving over the panel",
         [](int f, DrawList& l) {
             l.AddPicture(Place(back, {50, 40}, 0, 4), 0);
             // The green picture grows to 40 x 20 px by frame 5 and stays wholly beneath the panel
             // added below. The red one, 12 px wide around y 30, reaches above the panel's top
             // edge at y 25, so part of its turning must be seen.
             l.AddPicture(Place(green, {50, 40}, 0, 3.0f + 0.4f * f), 1);
             l.AddPicture(Place(red, {30, 30}, 11.0f * f, 2), 1);
             l.AddPicture(Place(back, {50, 40}, 0, 3), 2);  // x 20..80, y 25..55
             l.AddRect({10, 60, 80, 15}, kYellow, 2);
             l.AddPicture(Place(red, {25.0f + 6 * f, 40}, 0, 1), 3);
             l.AddPicture(Place(green, {20.0f + 5 * f, 66}, 0, 1), 3);
         }},
        {"a frame that does not change at all",
         [](int, DrawList& l) {
             l.AddPicture(Place(back, {50, 40}, 0, 4), 0);
             l.AddText(Text("still", 12, Color::White(), {10, 10}), 1);
         }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        RendererOptions whole;
        whole.redrawOnlyChanges = false;
        // Both renderers are made anew for each case, so no frame kept from the previous scene can
        // influence the first comparison.
        auto parts = Renderer::CreateHeadless(&error);
        auto full = Renderer::CreateHeadless(&error, whole);
        ASSERT_TRUE(parts && full) << error;
        for (int f = 0; f < 6; ++f) {
            DrawList list;
            c.fill(f, list);
            ASSERT_TRUE(parts->Render(list, 100, 80, kClear, &error)) << error;
            ASSERT_TRUE(full->Render(list, 100, 80, kClear, &error)) << error;
            Image a = parts->ReadPixels(&error), b = full->ReadPixels(&error);
            ASSERT_EQ(a.pixels.size(), b.pixels.size());
            int wrong = 0;
            // Counts differing channel bytes, not pixels, so one bad pixel may add up to four.
            for (size_t p = 0; p < a.pixels.size(); ++p)
                wrong += std::abs(int(a.pixels[p]) - b.pixels[p]) > 2;
            EXPECT_EQ(wrong, 0) << "frame " << f;
        }
        // Confirms that the reference really drew every frame whole; if it took the partial path
        // too, the comparison would prove nothing.
        EXPECT_EQ(full->Stats().partialFrames + full->Stats().unchangedFrames, 0u);
    }
}

TEST(RenderOnlyChanges, AStillFrameDrawsNothingAndAChangedCornerOnlyItsPart) {
    std::string error;
    auto renderer = Renderer::CreateHeadless(&error);
    ASSERT_TRUE(renderer) << error;
    Picture back = Halves(), green = Solid({4, 4}, kGreen);
    auto frame = [&](Vec2 at) {
        DrawList list;
        list.AddPicture(Place(back, {100, 100}, 0, 10), 0);  // red 0..100, blue 100..200, y 50..150
        list.AddPicture(Place(green, at), 1);
        EXPECT_TRUE(renderer->Render(list, 200, 200, kClear, &error)) << error;
    };
    // The first frame has nothing to compare with and is drawn whole, the second is the same and
    // draws nothing, and the third moves the 4 px square by 10 px, so only its old and new places
    // are redrawn.
    frame({40, 100});
    frame({40, 100});
    EXPECT_TRUE(renderer->Stats().lastFrameUnchanged);
    EXPECT_EQ(renderer->Stats().unchangedFrames, 1u);
    frame({50, 100});
    EXPECT_FALSE(renderer->Stats().lastFrameUnchanged);
    EXPECT_EQ(renderer->Stats().partialFrames, 1u);
    Image image = renderer->ReadPixels(&error);
    EXPECT_PIXEL(image, 50, 100, kGreen);
    EXPECT_PIXEL(image, 40, 100, kRed) << "the backdrop shows again where the square was";
    EXPECT_PIXEL(image, 150, 100, kBlue);
    // The list that follows equals the last one and would count as unchanged. After Invalidate the
    // kept frame may not be used, so neither the unchanged nor the partial count goes up.
    renderer->Invalidate();
    frame({50, 100});
    EXPECT_EQ(renderer->Stats().unchangedFrames, 1u) << "an invalidated frame is drawn whole";
    EXPECT_EQ(renderer->Stats().partialFrames, 1u);
}

// What changes beneath an opaque picture or rect that stays shows nowhere: the frame draws nothing.
TEST(RenderOnlyChanges, AChangeWhollyBeneathAnOpaqueCoverLeavesTheFrameUnchanged) {
    std::string error;
    auto renderer = Renderer::CreateHeadless(&error);
    ASSERT_TRUE(renderer) << error;
    Picture back = Halves(), green = Solid({4, 4}, kGreen), panel = Solid({10, 10}, kBlue);
    auto frame = [&](float scale, Vec2 greenAt, bool rectCover) {
        DrawList list;
        list.AddPicture(Place(back, {100, 100}, 0, 10), 0);
        list.AddPicture(Place(green, greenAt, 0, scale), 1);
        if (rectCover)
            list.AddRect({40, 40, 120, 120}, kRed, 2);
        else
            list.AddPicture(Place(panel, {100, 100}, 0, 12), 2);  // x 40..160
        EXPECT_TRUE(renderer->Render(list, 200, 200, kClear, &error)) << error;
    };
    for (bool rect : {false, true}) {
        SCOPED_TRACE(rect ? "an opaque rect" : "an opaque picture");
        // The renderer serves both rounds, so the kept frame is thrown away here. For the same
        // reason the counts below are compared with values taken at the start of the round, not
        // with fixed numbers.
        renderer->Invalidate();
        frame(2, {100, 100}, rect);
        frame(2, {100, 100}, rect);  // the cover's raster is known from here on
        uint64_t unchanged = renderer->Stats().unchangedFrames, partial = renderer->Stats().partialFrames;
        frame(3, {100, 100}, rect);
        // At scale 4 the green square is 16 px wide and covers x 82..98 and y 102..118, still well
        // within the cover's 40..160. At (20, 100) in the next step it covers x 12..28 and is in
        // plain view.
        frame(4, {90, 110}, rect);
        EXPECT_EQ(renderer->Stats().unchangedFrames, unchanged + 2);
        frame(4, {20, 100}, rect);  // out from under the cover: seen
        EXPECT_EQ(renderer->Stats().partialFrames, partial + 1);
        Image image = renderer->ReadPixels(&error);
        EXPECT_PIXEL(image, 20, 100, kGreen);
        EXPECT_PIXEL(image, 100, 100, rect ? kRed : kBlue);
    }
}

// A translucent text drawn again with the same alpha is blitted from a copy with the alpha baked in; it must
// look as the text drawn once, alpha-modulated, does.
TEST(HeadlessRenderer, ATranslucentTextDrawnAgainLooksAsDrawnOnce) {
    std::string error;
    auto kept = Renderer::CreateHeadless(&error);
    ASSERT_TRUE(kept) << error;
    Picture back = Halves();
    for (int f = 0; f < 4; ++f) {
        DrawList list;
        list.AddPicture(Place(back, {60, 40}, 0, 5), 0);
        list.AddText(Text("RIM 42", 20, {0.1f, 0.1f, 0.1f, 0.5f}, {10.0f + 9 * f, 30}), 1);
        list.AddText(Text("RIM 42", 20, {0.9f, 0.8f, 0.1f, 0.75f}, {12.0f + 9 * f, 32}), 2);
        // Made anew for each frame, so here every text is drawn for the first time. The kept
        // renderer has drawn the same texts since frame 0, merely 9 px further left each time, and
        // so takes the other path.
        auto once = Renderer::CreateHeadless(&error);
        ASSERT_TRUE(once) << error;
        ASSERT_TRUE(kept->Render(list, 120, 80, kClear, &error)) << error;
        ASSERT_TRUE(once->Render(list, 120, 80, kClear, &error)) << error;
        Image a = kept->ReadPixels(&error), b = once->ReadPixels(&error);
        ASSERT_EQ(a.pixels.size(), b.pixels.size());
        int wrong = 0;
        for (size_t p = 0; p < a.pixels.size(); ++p) wrong += std::abs(int(a.pixels[p]) - b.pixels[p]) > 2;
        EXPECT_EQ(wrong, 0) << "frame " << f;
    }
    EXPECT_EQ(kept->Stats().textRasterisations, 2u) << "a baked copy is no new rasterisation";
}

// A picture pulsing in a loop of 40 frames (as a button does) is rasterised in its first round only.
TEST(HeadlessRenderer, ALoopingPulseIsRasterisedInItsFirstRoundOnly) {
    std::string error;
    auto renderer = Renderer::CreateHeadless(&error);
    ASSERT_TRUE(renderer) << error;
    Picture button = Halves();
    uint64_t afterFirstRound = 0;
    for (int f = 0; f < 120; ++f) {
        // Steps climb from 0 to 20 and fall back to 1, which makes 21 different scales from 4 to
        // 5. The picture is 20 units wide, so each step is one pixel: widths of 80 to 100. The way
        // down, and every later round, can reuse rasters from the way up.
        int step = f % 40 < 20 ? f % 40 : 40 - f % 40;
        DrawList list;
        list.AddPicture(Place(button, {100, 100}, 0, 4 + 0.05f * step), 0);
        ASSERT_TRUE(renderer->Render(list, 200, 200, kClear, &error)) << error;
        // Frame 39 ends the first round. The count noted here must still hold after 80 more
        // frames, so the cache has to keep sizes that went unused for most of a round.
        if (f == 39) afterFirstRound = renderer->Stats().pictureRasterisations;
    }
    EXPECT_GE(afterFirstRound, 20u);
    EXPECT_EQ(renderer->Stats().pictureRasterisations, afterFirstRound);
}

}  // namespace

// The window's texture path in memory: small rasters, pictures and texts alike, share one atlas page, so a
// frame of many of them binds one texture where rasters in textures of their own bind one each; the picture
// is the same.
TEST(TexturedRenderer, AFrameOfSmallRastersBindsOneAtlasPage) {
    std::vector<Picture> pictures;
    for (int i = 0; i < 12; ++i) pictures.push_back(Solid({6, 4}, Color::Rgb8(20 * i, 200 - 15 * i, 90)));
    DrawList list;
    // The vector is complete before the first address is taken, as growing it would move the
    // pictures. Each is 12 x 8 px and turned by its own angle, so none shares a raster with
    // another.
    for (int i = 0; i < 12; ++i) list.AddPicture(Place(pictures[i], {20.0f + 15 * i, 30}, 20.0f * i, 2), 0);
    list.AddText(Text("12 coins", 14, kYellow, {10, 60}), 1);
    list.AddText(Text("level 3", 12, {1, 1, 1, 0.5f}, {100, 60}), 1);
    Image frames[2];
    uint64_t binds[2];
    for (int atlas = 0; atlas < 2; ++atlas) {
        std::string error;
        auto renderer =
            Renderer::CreateTexturedHeadless(200, 80, &error, RendererOptions{.atlas = atlas == 1});
        ASSERT_TRUE(renderer) << error;
        // The comma makes Render run before ReadPixels and drops its result; a failed render shows
        // up in the width check that follows.
        frames[atlas] = (renderer->Render(list, 200, 80, kClear, &error), renderer->ReadPixels(&error));
        ASSERT_EQ(frames[atlas].width, 200) << error;
        binds[atlas] = renderer->Stats().textureBinds;
        EXPECT_EQ(renderer->Stats().itemsDrawn, 14u);
    }
    // Round 0 has no atlas: twelve pictures and two texts bind 14 textures. Round 1 finds them all
    // on one page.
    EXPECT_EQ(binds[0], 14u);
    EXPECT_EQ(binds[1], 1u);
    int wrong = 0;
    for (size_t p = 0; p < frames[0].pixels.size(); ++p)
        wrong += std::abs(int(frames[0].pixels[p]) - frames[1].pixels[p]) > 8;
    EXPECT_EQ(wrong, 0);
}

// A raster too large for the atlas that is wholly opaque is drawn without blending while its tint is opaque,
// and blended again under a translucent tint.
TEST(TexturedRenderer, AnOpaqueRasterOfItsOwnBlendsOnlyUnderATranslucentTint) {
    std::string error;
    auto renderer = Renderer::CreateTexturedHeadless(1100, 40, &error);
    ASSERT_TRUE(renderer) << error;
    Picture wide = Solid({1080, 30}, kRed);
    // Returning to alpha 1 after 0.5 checks that the blending state follows the tint in both
    // directions and does not stick to the texture.
    for (float alpha : {1.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(alpha);
        DrawList list;
        PictureItem item = Place(wide, {550, 20});
        item.tint = {1, 1, 1, alpha};
        list.AddPicture(item, 0);
        ASSERT_TRUE(renderer->Render(list, 1100, 40, kBlue, &error)) << error;
        Image image = renderer->ReadPixels(&error);
        ASSERT_EQ(image.width, 1100) << error;
        // Red at the tint's alpha over blue leaves 1 - alpha of the blue: half and half at 0.5.
        // Without blending, no blue would show through.
        EXPECT_PIXEL(image, 550, 20, (Color{alpha, 0, 1 - alpha, 1}));
        // The picture spans x 10..1090 and y 5..35, so this pixel belongs to the background.
        EXPECT_PIXEL(image, 3, 2, kBlue);
    }
    // The tint is applied while drawing, so three different frames still share one raster.
    EXPECT_EQ(renderer->Stats().pictureRasterisations, 1u);
}
