// The renderer's private pieces: meshes for lines and circles, line thinning, text cleaning, the raster cache
// and the quantised maps of headless rasters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "render/cairo_raster.h"
#include "render/picture_quantise.h"
#include "render/pixels.h"
#include "render/raster_cache.h"
#include "render/tessellate.h"

using namespace snoot;
using namespace snoot::internal;

namespace {

// Takes the shortest distance from p to any one segment. With fewer than two points there is no
// segment and the result stays INFINITY, which fails any upper bound checked against it.
float DistanceToPolyline(Vec2 p, const std::vector<Vec2>& line) {
    float best = INFINITY;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        Vec2 a = line[i], ab = line[i + 1] - a;
        // The projection is clamped to the segment's ends, so points beyond them are measured to
        // the nearest end. A zero-length segment uses t = 0, which avoids dividing by zero and
        // measures to the point itself.
        float t = ab.SqrLength() > 0 ? Clamp01(Vec2::Dot(p - a, ab) / ab.SqrLength()) : 0;
        best = std::min(best, (p - (a + ab * t)).Length());
    }
    return best;
}

// Asks whether some triangle of the mesh contains p. With opaqueOnly, a triangle that has even one
// vertex below alpha 255 is skipped, so a fading edge does not count as solid cover.
bool Covered(Vec2 p, const Mesh& mesh, bool opaqueOnly) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const SDL_Vertex* v[3] = {&mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]],
                                  &mesh.vertices[mesh.indices[i + 2]]};
        if (opaqueOnly && (v[0]->color.a < 255 || v[1]->color.a < 255 || v[2]->color.a < 255)) continue;
        float d[3];
        for (int k = 0; k < 3; ++k) {
            Vec2 a{v[k]->position.x, v[k]->position.y},
                b{v[(k + 1) % 3]->position.x, v[(k + 1) % 3]->position.y};
            // This cross product gives the side of the edge a to b on which p lies; zero means p
            // is on the edge's line.
            d[k] = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        }
        bool neg = d[0] < 0 || d[1] < 0 || d[2]<0, pos = d[0]> 0 || d[1] > 0 || d[2] > 0;
        // Only mixed signs put p outside. The test therefore works for both windings, and a point
        // on a shared edge counts as covered instead of showing up as a gap.
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST(TessellatePolyline, CoversEveryPointWithinHalfTheWidthAndNothingFarOff) {
    const std::vector<std::vector<Vec2>> lines = {
        {{10, 10}, {90, 10}},
        {{10, 80}, {60, 80}, {60, 20}},                      // a right angle
        {{10, 50}, {30, 20}, {50, 50}, {70, 20}, {90, 50}},  // zig-zag
        {{20, 20}, {80, 20}, {25, 22}},                      // nearly doubling back
    };
    // With half = 6, no vertex may lie more than 7.01 from the line, and each sample closer than
    // 5.2 must be under opaque triangles. The band between is left unchecked, as that is where the
    // edge may fade.
    const float width = 12, half = width / 2;
    for (const auto& line : lines) {
        Mesh mesh;
        TessellatePolyline(line, width, {255, 0, 0, 255}, mesh);
        ASSERT_FALSE(mesh.indices.empty());
        for (const SDL_Vertex& v : mesh.vertices)
            EXPECT_LE(DistanceToPolyline({v.position.x, v.position.y}, line), half + 1.01f);
        int gaps = 0;
        // The 0.7 step samples finer than one pixel, so a crack at a joint or a turn is likely to
        // be hit.
        for (float y = 0; y <= 100; y += 0.7f)
            for (float x = 0; x <= 100; x += 0.7f) {
                float d = DistanceToPolyline({x, y}, line);
                if (d < half - 0.8f && !Covered({x, y}, mesh, true)) ++gaps;  // arcs are chords 0.2 px inside
            }
        EXPECT_EQ(gaps, 0) << "line starting at " << line[0].x << "," << line[0].y;
    }
}

TEST(TessellatePolyline, DegenerateInputs) {
    Mesh mesh;
    // Repeated points give segments with no direction, so the shape has to come from the caps
    // alone.
    std::vector<Vec2> dot = {{50, 50}, {50, 50}, {50, 50}};
    TessellatePolyline(dot, 10, {255, 255, 255, 255}, mesh);
    ASSERT_FALSE(mesh.indices.empty()) << "round caps of a zero-length line make a dot";
    // This point is about 3.6 from the centre, well within the radius of 5.
    EXPECT_TRUE(Covered({53, 52}, mesh, true));
    for (const SDL_Vertex& v : mesh.vertices)
        EXPECT_LE(Vec2::Distance({v.position.x, v.position.y}, {50, 50}), 5.51f);

    // Zero width, an empty line and a line without one finite point all have nothing to draw.
    Mesh none;
    TessellatePolyline(dot, 0, {255, 255, 255, 255}, none);
    TessellatePolyline({}, 5, {255, 255, 255, 255}, none);
    std::vector<Vec2> bad = {{NAN, 0}, {INFINITY, 3}};
    TessellatePolyline(bad, 5, {255, 255, 255, 255}, none);
    EXPECT_TRUE(none.vertices.empty());

    Mesh skipping;
    // The bad point must be skipped and its neighbours joined. At width 4 the end caps reach only
    // 2 from x = 0 and x = 10, so (5, 0) is covered only if a segment spans the gap.
    std::vector<Vec2> withNan = {{0, 0}, {NAN, NAN}, {10, 0}};
    TessellatePolyline(withNan, 4, {255, 255, 255, 255}, skipping);
    for (const SDL_Vertex& v : skipping.vertices)
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
    EXPECT_TRUE(Covered({5, 0}, skipping, true));
}

TEST(TessellateCircle, CoversTheDiscWithAFadingRim) {
    Mesh mesh;
    // With radius 8, the point 7 from the centre must be solid, and the one 9 away must be outside
    // even the translucent rim.
    TessellateCircle({20, 20}, 8, {10, 20, 30, 255}, mesh);
    EXPECT_TRUE(Covered({20, 20}, mesh, true));
    EXPECT_TRUE(Covered({27, 20}, mesh, true));
    EXPECT_FALSE(Covered({20, 29}, mesh, false));
    bool fades = false;
    for (const SDL_Vertex& v : mesh.vertices) fades |= v.color.a == 0;
    EXPECT_TRUE(fades);
}

TEST(ToSdlColor, RoundsAndClampsEachChannel) {
    // 0.5 * 255 is 127.5 and rounds up to 128; -1 and 2 clamp to the ends of the range, and NaN
    // becomes 0.
    SDL_Color c = ToSdlColor({0.5f, -1, 2, NAN});
    EXPECT_EQ(c.r, 128);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 255);
    EXPECT_EQ(c.a, 0);
}

TEST(SimplifyPolyline, DropsPointsThatChangeNothingAndKeepsCornersAndTips) {
    std::vector<Vec2> out;
    std::vector<Vec2> straight;
    // The points wobble by 0.01, far below the tolerance of 0.2, so all 99 inner ones can go. The
    // ends must come back unchanged.
    for (int i = 0; i <= 100; ++i) straight.push_back({float(i), 0.01f * (i % 2)});
    SimplifyPolyline(straight, 0.2f, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out.front(), straight.front());
    EXPECT_EQ(out.back(), straight.back());

    // All five points lie within 0.1 of the x axis, so a check of sideways deviation alone would
    // discard the tip at (100, 0) and lose most of the trail's length.
    std::vector<Vec2> doublingBack = {{0, 0}, {50, 0}, {100, 0}, {50, 0.05f}, {0, 0.1f}};
    // out still holds the result of the previous call, so the exact count also checks that old
    // points are replaced and not appended to.
    SimplifyPolyline(doublingBack, 0.2f, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1], Vec2(100, 0)) << "the far tip of a trail that turns back is kept";

    std::vector<Vec2> arc;
    // Radius 300 with steps of 0.004 radians puts the points about 1.2 apart, dense enough that at
    // least half must be removable.
    for (int i = 0; i <= 1000; ++i) arc.push_back({300 * std::cos(i * 0.004f), 300 * std::sin(i * 0.004f)});
    SimplifyPolyline(arc, 0.2f, out);
    EXPECT_LT(out.size(), arc.size() / 2);
    // Each input point is measured, including the dropped ones, since the tolerance is a promise
    // about the original path. The extra 0.0001 allows for float rounding.
    for (const Vec2& p : arc) EXPECT_LE(DistanceToPolyline(p, out), 0.2001f);

    // The duplicate and the NaN point both vanish, leaving just the two distinct finite points.
    std::vector<Vec2> messy = {{0, 0}, {0, 0}, {NAN, 1}, {5, 5}};
    SimplifyPolyline(messy, 0.2f, out);
    EXPECT_EQ(out, (std::vector<Vec2>{{0, 0}, {5, 5}}));
}

TEST(SanitizeUtf8, KeepsValidTextAndReplacesEachBrokenByte) {
    // The bytes ef bf bd encode U+FFFD. A rejected sequence yields one of them per input byte, not
    // one for the whole sequence, so the three-byte surrogate gives three.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"h\xc3\xa9llo \xe2\x82\xac \xf0\x9f\x90\xb6", "h\xc3\xa9llo \xe2\x82\xac \xf0\x9f\x90\xb6"},
        {"a\xffz", "a\xef\xbf\xbdz"},
        {"\xc3", "\xef\xbf\xbd"},                                                  // cut short
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},                                  // overlong
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},                  // a surrogate
        {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // past U+10FFFF
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(SanitizeUtf8(in), out);
}

// The opaque rect grown around the centre: a solid block, one with a translucent rim and a notch, a hollow
// one.
TEST(Pixels, OpaqueInteriorIsAWhollyOpaqueRectAroundTheCentre) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // '#' opaque, '.' translucent
        PixelRect expected;
    };
    // In the notch case the middle row is five wide, but the row above lacks its last column, so
    // across-then-down gets 5 x 1 = 5 pixels. Down-then-across covers rows 1 to 4, where only
    // columns 2 and 3 are opaque throughout: 2 x 4 = 8, which wins. The hollow case is empty
    // because its centre is not opaque.
    const Case cases[] = {
        {"solid", {"####", "####", "####"}, {0, 0, 4, 3}},
        {"translucent rim", {"......", ".####.", ".####.", "......"}, {1, 1, 4, 2}},
        {"a notch: the larger of across-then-down and down-then-across",
         {"......", ".####.", ".#####", ".####.", "..##.."},
         {2, 1, 2, 4}},
        {"tall", {".#.", ".#.", "###", ".#."}, {1, 0, 1, 4}},
        {"hollow", {"###", "#.#", "###"}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The width comes from the first row, so all rows of a case need the same length.
        int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
        std::vector<uint32_t> argb;
        // Translucent pixels get alpha 0xfe, one step below opaque, so that a check for nearly
        // opaque would fail.
        for (const std::string& row : c.rows)
            for (char ch : row) argb.push_back(ch == '#' ? 0xff336699u : 0xfe336699u);
        PixelRect r = OpaqueInterior(argb.data(), w, h);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
        // An empty result is judged by its size alone; its position is not compared.
        if (r.w > 0) {
            EXPECT_EQ(r.x, c.expected.x);
            EXPECT_EQ(r.y, c.expected.y);
        }
    }
}

// The headless rect fill must leave the very bytes SDL's software renderer leaves: frames drawn before it
// replaced that renderer's fill, and the reference pictures, stay as they were.
TEST(Pixels, BlendFillRectLeavesTheBytesOfSdlsSoftwareFill) {
    const int w = 37, h = 23;
    // The fixed seed gives both surfaces the same starting bytes, so a later difference can come
    // only from the fills. The unsigned arithmetic wraps by design.
    auto background = [](SDL_Surface* s) {
        uint32_t seed = 12345;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                seed = seed * 1664525u + 1013904223u;
                // Every alpha from clear to opaque beneath, as layers and offscreen frames have.
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = seed;
            }
    };
    const SDL_Color colours[] = {{200, 100, 50, 0},    {200, 100, 50, 1},  {0, 0, 0, 128},
                                 {255, 255, 255, 128}, {13, 200, 77, 254}, {13, 200, 77, 255},
                                 {255, 0, 255, 77}};
    // The whole surface, an inner block, the single bottom right pixel and a one-pixel column. All
    // lie inside the surface, so clipping is not exercised.
    const SDL_Rect rects[] = {{0, 0, w, h}, {3, 4, 10, 7}, {36, 22, 1, 1}, {5, 0, 1, h}};
    for (SDL_Color c : colours)
        for (SDL_Rect r : rects) {
            SCOPED_TRACE(testing::Message() << "alpha " << int(c.a) << " rect " << r.x << "," << r.y);
            SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_TRUE(sdl && ours);
            background(sdl);
            background(ours);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl);
            ASSERT_TRUE(renderer);
            // Without this the renderer's default mode would overwrite the pixels instead of
            // blending them.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer, &r);
            // SDL may queue draw commands; the flush makes sure the pixels are written before they
            // are compared.
            SDL_RenderFlush(renderer);
            BlendFillRect(static_cast<uint8_t*>(ours->pixels), ours->pitch, {r.x, r.y, r.w, r.h}, c.r, c.g,
                          c.b, c.a);
            int differing = 0;
            // Rows are compared one by one over w * 4 bytes, so padding up to the pitch is
            // ignored.
            for (int y = 0; y < h; ++y)
                differing +=
                    std::memcmp(static_cast<uint8_t*>(sdl->pixels) + y * sdl->pitch,
                                static_cast<uint8_t*>(ours->pixels) + y * ours->pitch, size_t(w) * 4) != 0;
            EXPECT_EQ(differing, 0) << "rows differ";
            // The renderer draws into this surface, so it is destroyed before the surface is
            // freed.
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(sdl);
            SDL_FreeSurface(ours);
        }
}

struct IntHash {
    size_t operator()(int v) const { return std::hash<int>()(v); }
};

TEST(RasterCache, DropsOneFrameEntriesSoonIdleOnesLaterAndTrimsToBudgetOldestFirst) {
    RasterCache<int, int, IntHash> cache;
    cache.Insert(1, 10, 100, 0);  // used in one frame only so far
    cache.Insert(2, 20, 100, 0);
    ASSERT_TRUE(cache.Find(2, 1));  // used in a second frame: kept for long
    // Key 1 is exactly kOneFrameGrace frames old here, and the limit is inclusive.
    cache.Sweep(cache.kOneFrameGrace, 600, 1000);
    EXPECT_EQ(cache.Count(), 2u) << "within the grace period";
    ASSERT_TRUE(cache.Find(1, cache.kOneFrameGrace));  // now used in a second frame too
    cache.Sweep(cache.kOneFrameGrace + 5, 600, 1000);
    EXPECT_EQ(cache.Count(), 2u);

    // The same limit from both sides: an entry seen in one frame survives at an age of
    // kOneFrameGrace and goes one frame later.
    RasterCache<int, int, IntHash> once;
    once.Insert(1, 10, 100, 0);
    once.Sweep(cache.kOneFrameGrace, 600, 1000);
    EXPECT_EQ(once.Count(), 1u);
    once.Sweep(cache.kOneFrameGrace + 1, 600, 1000);
    EXPECT_EQ(once.Count(), 0u);

    RasterCache<int, int, IntHash> idle;
    idle.Insert(1, 10, 100, 0);
    // The lookup in a second frame moves the entry to the long limit and sets its last use to 1.
    // At frame 601 it has been idle for exactly 600 frames and stays; at 602 it goes.
    idle.Find(1, 1);
    idle.Sweep(601, 600, 1000);
    EXPECT_EQ(idle.Count(), 1u);
    idle.Sweep(602, 600, 1000);
    EXPECT_EQ(idle.Count(), 0u);

    RasterCache<int, int, IntHash> full;
    // Five entries of 100 bytes make 500. Keys 1 to 4 were last used at frames 2 to 5 and key 0 at
    // frame 9, so a budget of 250 drops 1, 2 and 3 and stops at 200 bytes.
    for (int k = 0; k < 5; ++k) {
        full.Insert(k, k, 100, k);
        full.Find(k, k + 1);
    }
    full.Find(0, 9);  // the oldest insert, but used last
    full.Sweep(9, 600, 250);
    EXPECT_EQ(full.Bytes(), 200u);
    // Key 0 stores the value 0, so Find's result has to signal presence and not the stored value.
    EXPECT_TRUE(full.Find(0, 9));
    EXPECT_TRUE(full.Find(4, 9));
    EXPECT_FALSE(full.Find(1, 9));

    RasterCache<int, int, IntHash> current;
    current.Insert(1, 1, 500, 3);
    // The entry's 500 bytes far exceed the budget of 10, but its last use is the frame being
    // swept.
    current.Sweep(3, 600, 10);
    EXPECT_EQ(current.Count(), 1u) << "what the frame being swept drew stays";
}

// The steps of a looping pulse are each drawn in one frame per round: once a dropped step is made again, the
// cache keeps it, so later rounds rasterise nothing.
TEST(RasterCache, KeepsAOneFrameKeyThatIsMadeAgainAfterItWasDropped) {
    RasterCache<int, int, IntHash> cache;
    // A round is three times the grace, so a key used once per round outlives its grace before it
    // is needed again.
    const long round = cache.kOneFrameGrace * 3;
    for (int r = 0; r < 3; ++r) {
        long frame = r * round;
        // Key 7 is inserted in round 0 and swept away, then inserted again in round 1. From then
        // on it must survive the sweeps, so round 2 finds it.
        if (!cache.Find(7, frame)) cache.Insert(7, 70, 100, frame);
        cache.Insert(100 + r, 1, 100, frame);  // a key of one round only
        cache.Sweep(frame + round - 1, 600, 1000);
    }
    EXPECT_TRUE(cache.Find(7, 3 * round)) << "the recurring key was dropped in its third round";
    EXPECT_FALSE(cache.Find(102, 3 * round)) << "a key made once is still dropped after its grace";
}

TEST(RasterCache, ForgetsEntriesWhoseSourceIsGone) {
    RasterCache<int, int, IntHash> cache;
    auto source = std::make_shared<int>(1);
    cache.Insert(1, 10, 100, 0, source, true);
    EXPECT_TRUE(cache.Find(1, 1));
    // This releases the test's only reference. If the cache shared ownership, the source would
    // live on and the next lookup would succeed.
    source.reset();
    EXPECT_FALSE(cache.Find(1, 2));
    // No Sweep has run, so the failed lookup itself must have removed the entry and its bytes.
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST(QuantiseMap, SplitsTheMapAndRebuildsItWithinAQuarterPixel) {
    Vec2 size{10, 20};
    const Affine2 maps[] = {
        Affine2::Placement({0, 0}, 0, {3, 3}, {5, 10}),
        Affine2::Placement({0, 0}, 33.3f, {2.7f, 1.9f}, {5, 10}),
        Affine2::Placement({0, 0}, -120, {4, 4}, {5, 10}, true),
        Affine2::Placement({0, 0}, 200, {1, 5}, {5, 10}, false, true),
        {2, 0.5f, 1, 3, 0, 0},  // sheared
    };
    for (const Affine2& m : maps) {
        QuantisedMap q = QuantiseMap(m, size);
        ASSERT_TRUE(q.valid);
        // The determinant is negative when a map flips one axis. Flipping both would just be a
        // half turn and leave it positive.
        EXPECT_EQ(q.mirrored, m.Determinant() < 0 ? 1 : 0);
        // The error between two linear maps is itself linear, so over a rectangle it peaks at a
        // corner. Checking the four corners bounds it for the whole picture.
        for (Vec2 corner : {Vec2{0, 0}, Vec2{10, 0}, Vec2{10, 20}, Vec2{0, 20}}) {
            Vec2 exact = m.ApplyLinear(corner), rebuilt = q.linear.ApplyLinear(corner);
            EXPECT_LE(Vec2::Distance(exact, rebuilt), 0.25f) << corner.x << "," << corner.y;
        }
    }
    EXPECT_EQ(QuantiseMap(Affine2::Rotation(90), size).angleQ, 1080)
        << "a visual quarter turn counter-clockwise";
    // A scale of zero collapses the picture to a line and a zero width leaves nothing to measure,
    // so both must be reported as invalid.
    EXPECT_FALSE(QuantiseMap(Affine2::Scale({0, 1}), size).valid);
    EXPECT_FALSE(QuantiseMap(Affine2::Scale({1, 1}), {0, 5}).valid);
}

}  // namespace
