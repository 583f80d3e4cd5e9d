// One gameplay-like frame, headless, at 1080x1920: 300 pictures of 40-200 px (some turned), the nose as a
// 500-point polyline 40 px wide, 50 particles and a few texts, one of which changes every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include <snoot/picture.h>
#include <snoot/renderer.h>

using namespace snoot;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// The six pictures use different units: the star is 100 wide, the ball 0.5 and the crate 1. Scene
// divides by each picture's size, so these units don't affect the size on screen.
std::vector<Picture> MakePictures() {
    std::vector<Picture> pictures;
    // A star, a ball and a crate, then a few busier pieces like decor and mechanisms.
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart alternate between radius 48 and 20, starting at -90
        // degrees. Corner 0 is (50, 2) and corner 1 is about (61.8, 33.8).
        float r = i % 2 ? 20 : 48, a = -kPi / 2 + i * kPi / 5;
        star.push_back({50 + r * std::cos(a), 50 + r * std::sin(a)});
    }
    pictures.push_back(Picture::Vector(
        {100, 100}, {50, 55},
        {Shape::Polygon(star).Fill(Color::Rgb8(255, 193, 7)).Stroke(Color::Rgb8(184, 134, 11), 3)}));
    pictures.push_back(
        Picture::Vector({0.5f, 0.5f}, {0.25f, 0.25f},
                        {Shape::Circle({0.25f, 0.25f}, 0.23f)
                             .Fill(Color::Rgb8(229, 57, 53))
                             .Stroke(Color::Rgb8(127, 29, 29), 0.02f),
                         Shape::Ellipse({0.18f, 0.16f}, {0.07f, 0.04f}).Fill({1, 1, 1, 0.6f})}));
    pictures.push_back(Picture::Vector(
        {1, 1}, {0.5f, 0.5f},
        {Shape::RoundedRect({0.04f, 0.04f}, {0.92f, 0.92f}, 0.08f)
             .Gradient({{0, 0}, {0, 1}, {{0, Color::Rgb8(200, 145, 79)}, {1, Color::Rgb8(138, 90, 43)}}})
             .Stroke(Color::Rgb8(74, 46, 18), 0.06f),
         Shape::Polyline({{0.2f, 0.2f}, {0.8f, 0.8f}}).Stroke(Color::Rgb8(74, 46, 18), 0.08f),
         Shape::Polyline({{0.8f, 0.2f}, {0.2f, 0.8f}}).Stroke(Color::Rgb8(74, 46, 18), 0.08f)}));
    // A few in-code pieces of art with several shapes each, like decor and mechanisms.
    for (int k = 0; k < 3; ++k) {
        std::vector<Shape> shapes;
        shapes.push_back(Shape::RoundedRect({2, 2}, {96, 96}, 12)
                             .Fill(Color::Rgb8(60 + 50 * k, 120, 200 - 40 * k))
                             .Stroke(Color::Black(), 3));
        for (int i = 0; i < 6; ++i)
            shapes.push_back(
                Shape::Circle({20.0f + 12 * i, 30.0f + 8 * k}, 6).Fill(Color::Rgb8(255, 230, 120)));
        shapes.push_back(Shape::Polygon({{10, 90}, {50, 55}, {90, 90}}).Fill(Color::Rgb8(40, 160, 80, 200)));
        pictures.push_back(Picture::Vector({100, 100}, {50, 50}, std::move(shapes)));
    }
    return pictures;
}

struct Scene {
    // The items point into this vector, so it must be filled before the constructor body runs and
    // must not grow or be replaced afterwards. Copying a Scene would leave the copy's items
    // pointing at the original's pictures.
    std::vector<Picture> pictures = MakePictures();
    std::vector<PictureItem> items;
    std::vector<Vec2> nose;
    DrawList list;

    Scene() {
        // A fixed seed gives the same layout on every run, so the figures of different runs and
        // arguments can be compared. The generator relies on unsigned arithmetic wrapping at 32
        // bits.
        uint32_t seed = 7;
        auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        for (int i = 0; i < 300; ++i) {
            const Picture& p = pictures[i % pictures.size()];
            float px = 40.0f + next() % 161;  // shown size in pixels
            // Scales by the longer side, so that side comes out px long: a ball of size 0.5 shown
            // at 100 px gets scale 200.
            float scale = px / std::max(p.Size().x, p.Size().y);
            float rotation = (i % 4 == 0) ? float(next() % 360) : 0.0f;  // a quarter of them turned
            PictureItem item;
            item.picture = &p;
            // The braces fix the order of the two draws, x first and then y, which keeps the
            // layout reproducible.
            item.transform = Affine2::Placement({float(next() % kWidth), float(next() % kHeight)}, rotation,
                                                {scale, scale}, p.Pivot(), i % 7 == 0);
            items.push_back(item);
        }
    }

    // Rebuilds the whole list for one frame. The nose, the particles and the time text depend on
    // the frame number, while the pictures change only if the caller has altered their transforms.
    void Fill(long frame) {
        list.Clear();
        for (size_t i = 0; i < items.size(); ++i) list.AddPicture(items[i], float(i % 10));
        nose.clear();
        for (int i = 0; i < 500; ++i) {
            // Dividing by 499 makes t reach exactly 1 at the last point, so the nose runs from y =
            // 300 to y = 1600. The frame term shifts the wave, so its points move sideways every
            // frame while x stays between 160 and 920.
            float t = i / 499.0f;
            nose.push_back({540 + 380 * std::sin(t * 9 + frame * 0.05f), 300 + t * 1300});
        }
        list.AddPolyline(nose, 40, Color::Rgb8(230, 150, 130), 20);
        for (int i = 0; i < 50; ++i) {
            // The particles turn together by 0.1 radian a frame on a spiral. Its radius grows from
            // 100 to 394, which keeps their centres within the frame.
            float a = i * 0.7f + frame * 0.1f;
            list.AddCircle({540 + std::cos(a) * (100 + i * 6), 960 + std::sin(a) * (100 + i * 6)},
                           4.0f + i % 9, Color::Rgb8(255, 220, 90, 220), 30);
        }
        TextItem t;
        // One item serves all three texts, so a field keeps its value until it is set again:
        // "1234" is still 48 px, and the time text is still bold.
        t.sizePx = 48;
        t.text = "Level 12";
        t.position = {540, 60};
        t.align = TextAlign::Center;
        list.AddText(t, 40);
        t.text = "1234";
        t.position = {1040, 60};
        t.align = TextAlign::Right;
        t.bold = true;
        list.AddText(t, 40);
        t.text = "Time " + std::to_string(frame % 1000);  // changes every frame: rasterised fresh
        t.position = {40, 60};
        t.align = TextAlign::Left;
        t.sizePx = 36;
        list.AddText(t, 40);
    }
};

// Argument 1: every frame drawn whole (the renderer without its comparison of frames).
void BM_HeadlessFrame(benchmark::State& state) {
    std::string error;
    RendererOptions options;
    // Argument 0 keeps the comparison of frames on and argument 1 turns it off.
    options.redrawOnlyChanges = state.range(0) == 0;
    auto renderer = Renderer::CreateHeadless(&error, options);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    Scene scene;
    long frame = 0;
    for (int warm = 0; warm < 3; ++warm) {  // the steady state: rasters made once and reused
        scene.Fill(frame++);
        renderer->Render(scene.list, kWidth, kHeight, Color::Rgb8(40, 60, 90));
    }
    // The counter keeps running across frames, so the value after the warm-up is subtracted to
    // leave only the timed frames.
    uint64_t rasterised = renderer->Stats().pictureRasterisations;
    for (auto _ : state) {
        scene.Fill(frame++);
        renderer->Render(scene.list, kWidth, kHeight, Color::Rgb8(40, 60, 90));
    }
    state.counters["rasterisedPerFrame"] =
        benchmark::Counter(double(renderer->Stats().pictureRasterisations - rasterised) / state.iterations());
    state.counters["drawn"] = double(renderer->Stats().itemsDrawn);
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same frame while 30 of the pictures spin (new raster every frame headless) — the worst common case.
void BM_HeadlessFrameWithSpinners(benchmark::State& state) {
    std::string error;
    auto renderer = Renderer::CreateHeadless(&error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    Scene scene;
    long frame = 0;
    std::vector<Affine2> base;
    // Keeps the original placements, because the loop overwrites the items' transforms.
    for (auto& item : scene.items) base.push_back(item.transform);
    for (auto _ : state) {
        for (int i = 0; i < 30; ++i) {
            // Takes items 0, 10, 20 and so on up to 290.
            PictureItem& item = scene.items[i * 10];
            // Position and scale come from the saved transform and not from last frame's, so
            // rounding errors can't build up as the picture spins. Mapping the pivot gives the
            // point the picture turns about.
            Vec2 at = base[i * 10].Apply(item.picture->Pivot());
            // The length of (a, b) is the uniform scale whatever the original rotation was.
            float scale = std::hypot(base[i * 10].a, base[i * 10].b);
            item.transform = Affine2::Placement(at, frame * 3.0f, {scale, scale}, item.picture->Pivot());
        }
        scene.Fill(frame++);
        renderer->Render(scene.list, kWidth, kHeight, Color::Rgb8(40, 60, 90));
    }
}
BENCHMARK(BM_HeadlessFrameWithSpinners)->Unit(benchmark::kMillisecond);

// Only the nose, of state.range(0) points 40 px wide (the longest trail is 10 000 points).
void BM_HeadlessNoseOnly(benchmark::State& state) {
    std::string error;
    auto renderer = Renderer::CreateHeadless(&error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    DrawList list;
    std::vector<Vec2> nose;
    long frame = 0;
    for (auto _ : state) {
        // Building the list and the points is inside the timed loop, so the figure covers that
        // work as well as the rendering.
        list.Clear();
        nose.clear();
        int count = static_cast<int>(state.range(0));
        for (int i = 0; i < count; ++i) {
            // Needs at least two points, since a count of 1 would divide by zero. The curve is the
            // same for any count and only gets denser: points are about 2.6 px apart in y with 500
            // and 0.13 px with 10 000.
            float t = i / float(count - 1);
            nose.push_back({540 + 380 * std::sin(t * 9 + frame * 0.05f), 300 + t * 1300});
        }
        ++frame;
        list.AddPolyline(nose, 40, Color::Rgb8(230, 150, 130), 0);
        renderer->Render(list, kWidth, kHeight, Color::Rgb8(40, 60, 90));
    }
}
BENCHMARK(BM_HeadlessNoseOnly)->Arg(500)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
