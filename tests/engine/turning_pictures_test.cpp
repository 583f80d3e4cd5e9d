// Headless frames of a picture that keeps turning: one raster of its scale serves every angle it passes,
// drawn close to the raster made for each angle, and an angle it stays at gets a raster of its own again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include <snoot/picture.h>
#include <snoot/renderer.h>

using namespace snoot;

namespace {

constexpr Color kClear = Color::Rgb8(20, 30, 40);

// Red left half, blue right half, a yellow dot near one end: which way it points shows.
Picture Pointer() {
    return Picture::Vector(
        {40, 16}, {20, 8},
        {Shape::Rect({0, 0}, {20, 16}).Fill({1, 0, 0, 1}), Shape::Rect({20, 0}, {20, 16}).Fill({0, 0, 1, 1}),
         Shape::Circle({34, 8}, 4).Fill({1, 1, 0, 1})});
}

struct Framer {
    std::unique_ptr<Renderer> renderer;
    Framer() {
        RendererOptions options;
        options.redrawOnlyChanges = false;  // every frame drawn whole, as a first frame is
        std::string error;
        renderer = Renderer::CreateHeadless(&error, options);
    }
    Image Draw(const Picture& p, float angle, Vec2 at = {64, 60}) { return DrawCopies(p, {angle}, at); }
    // Copies side by side, 40 px apart, one at each angle.
    Image DrawCopies(const Picture& p, const std::vector<float>& angles, Vec2 at = {64, 60}) {
        DrawList list;
        for (size_t i = 0; i < angles.size(); ++i) {
            PictureItem item;
            item.picture = &p;
            item.transform = Affine2::Placement(at + Vec2{0, 40.0f * float(i)}, angles[i], {2, 2}, p.Pivot());
            list.AddPicture(item, 0);
        }
        std::string error;
        EXPECT_TRUE(renderer->Render(list, 128, 200, kClear, &error)) << error;
        return renderer->ReadPixels(&error);
    }
};

// Mean difference per channel, and the share of pixels off by more than half the range anywhere (the exact
// raster is placed to the whole pixel, so an edge may be half a pixel off).
void Compare(const Image& a, const Image& b, double* mean, double* farOff) {
    double sum = 0;
    int off = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            int d = std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c]));
            sum += d;
            worst = std::max(worst, d);
        }
        off += worst > 128;
    }
    *mean = sum / double(a.pixels.size());
    *farOff = 4.0 * off / double(a.pixels.size());
}

TEST(TurningPictures, OneRasterServesEveryAngleDrawnCloseToTheExactOne) {
    Picture pointer = Pointer();
    Framer turning;
    ASSERT_TRUE(turning.renderer);
    const RenderStats& stats = turning.renderer->Stats();
    for (int f = 0; f < 200; ++f) {
        float angle = f * 1.3f;  // past many quarter degrees, round more than half a turn
        Image shown = turning.Draw(pointer, angle);
        if (f % 25 != 7) continue;
        Framer fresh;  // draws the angle from a raster made for it
        Image exact = fresh.Draw(pointer, angle);
        double mean = 0, farOff = 0;
        Compare(shown, exact, &mean, &farOff);
        SCOPED_TRACE(testing::Message() << "frame " << f << " at " << angle << " degrees");
        EXPECT_LT(mean, 2.0);
        EXPECT_LT(farOff, 0.01) << "only edge pixels may differ much";
    }
    // The first frame's raster, then one raster to turn: not one per angle.
    EXPECT_LE(stats.pictureRasterisations, 2u);
    EXPECT_LE(stats.pictureRerasterisations, 1u);
}

TEST(TurningPictures, AnAngleItStaysAtGetsItsOwnRasterAgain) {
    Picture pointer = Pointer();
    Framer turning;
    ASSERT_TRUE(turning.renderer);
    for (int f = 0; f < 40; ++f) turning.Draw(pointer, f * 2.0f);
    const uint64_t whileTurning = turning.renderer->Stats().pictureRasterisations;
    Image still;
    for (int f = 0; f < 100; ++f) still = turning.Draw(pointer, 100.0f);
    EXPECT_EQ(turning.renderer->Stats().pictureRasterisations, whileTurning + 1);
    Framer fresh;
    fresh.Draw(pointer, 100.0f);
    Image exact = fresh.Draw(pointer, 100.0f);  // a raster drawn again is blitted run-length encoded
    double mean = 0, farOff = 0;
    Compare(still, exact, &mean, &farOff);
    EXPECT_EQ(mean, 0) << "at rest it is drawn from a raster of its own, as before";
}

TEST(TurningPictures, CopiesStandingAtSeveralAnglesAreNotTakenForTurning) {
    Picture pointer = Pointer();
    Framer copies;
    ASSERT_TRUE(copies.renderer);
    const std::vector<float> angles = {0, 30, 60};
    Image shown;
    for (int f = 0; f < 10; ++f) shown = copies.DrawCopies(pointer, angles);
    EXPECT_EQ(copies.renderer->Stats().pictureRasterisations, 3u);
    Framer fresh;
    fresh.DrawCopies(pointer, angles);
    Image exact = fresh.DrawCopies(pointer, angles);
    double mean = 0, farOff = 0;
    Compare(shown, exact, &mean, &farOff);
    EXPECT_EQ(mean, 0) << "each drawn from the raster of its angle";
}

}  // namespace
