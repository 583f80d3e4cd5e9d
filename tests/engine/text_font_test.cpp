// Text is drawn from DejaVu Sans's own files, without asking fontconfig: every glyph must come out as it does
// when fontconfig finds the font by name, at every size, in both weights, on and off the pixel grid. (cairo
// keeps the font fontconfig found for the first size asked, and fontconfig unhints DejaVu below 7.5 pixels:
// the first text by name is large, as the game's is.)
#include <gtest/gtest.h>

#include <cairo/cairo.h>

#include <cstring>
#include <string>
#include <vector>

#include "render/cairo_raster.h"

namespace {

struct Drawn {
    std::vector<unsigned char> pixels;
    double advance = 0, ascent = 0, height = 0;
};

Drawn Draw(const char* text, float sizePx, bool bold, bool byName, double x = 3.25) {
    const int width = 40 + static_cast<int>(sizePx * 20), height = 20 + static_cast<int>(sizePx * 2);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    snoot::internal::SelectTextFont(cr, sizePx, bold, byName);
    Drawn d;
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text, &te);
    d.advance = te.x_advance;
    d.ascent = fe.ascent;
    d.height = fe.height;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, x, 4 + fe.ascent);
    cairo_show_text(cr, text);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    d.pixels.assign(data, data + cairo_image_surface_get_stride(surface) * height);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return d;
}

TEST(TextFont, TheFontFromItsFileDrawsAsTheFontFoundByName) {
    ASSERT_NE(snoot::internal::DejaVuFace(false), nullptr)
        << "DejaVu Sans is not where fonts-dejavu-core puts it";
    ASSERT_NE(snoot::internal::DejaVuFace(true), nullptr);
    const char* texts[] = {"PLAY", "Level 12 of 40", "Coins: 1,250 \xc3\xa9\xc3\xa8 @#%&*()", "gjpqy WAVE"};
    const float sizes[] = {5, 7, 7.49f, 7.5f, 9, 12.25f, 18, 24, 36.75f, 48, 72, 120};
    Draw("PLAY", 40, false, true);
    Draw("PLAY", 40, true, true);
    int checked = 0;
    for (bool bold : {false, true})
        for (float size : sizes)
            for (const char* text : texts)
                for (double x : {3.0, 3.25, 3.5}) {  // on and off the pixel grid, as centred lines are
                    Drawn file = Draw(text, size, bold, false, x), name = Draw(text, size, bold, true, x);
                    const std::string what = std::string(text) + " at " + std::to_string(size) +
                                             (bold ? " bold" : "") + ", x " + std::to_string(x);
                    EXPECT_EQ(file.advance, name.advance) << what;
                    EXPECT_EQ(file.ascent, name.ascent) << what;
                    EXPECT_EQ(file.height, name.height) << what;
                    size_t differing = 0;
                    for (size_t i = 0; i < file.pixels.size(); ++i)
                        differing += file.pixels[i] != name.pixels[i];
                    EXPECT_EQ(differing, 0u) << what;
                    ++checked;
                }
    EXPECT_EQ(checked, 2 * 12 * 4 * 3);
}

}  // namespace
