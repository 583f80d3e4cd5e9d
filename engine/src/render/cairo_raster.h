// Cairo rasterisation for the renderer: pictures (vector shapes or images) under an affine map, translucent
// polylines, and text blocks. Output is straight-alpha ARGB8888 words, tightly packed, ready for SDL.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <snoot/draw_list.h>
#include <snoot/picture.h>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace snoot::internal {

// Rasters larger than this on a side are made smaller and stretched when composited (pictures) or cut (text).
inline constexpr int kMaxRasterSide = 4096;

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;  // straight alpha
    void Reset(int w, int h) {
        width = w;
        height = h;
        argb.assign(static_cast<size_t>(w) * h, 0);
    }
};

// Draws `picture` into `out` (already sized and cleared) with `toRaster` (picture units -> raster pixels),
// cut to the picture's box and to the fill amount.
void RasterisePicture(const Picture& picture, const Affine2& toRaster, float fill, FillMethod method,
                      Pixels& out);

// Draws a stroked polyline (round joins and caps) into `out`, offset by -origin. Lines are drawn fresh every
// frame, so they use cairo's fast anti-aliasing (about three times cheaper than its best, still smooth).
void RasterisePolyline(std::span<const Vec2> points, float width, Color color, Vec2 origin, Pixels& out);

// The same, drawn straight onto opaque ARGB8888 pixels (where straight and premultiplied alpha agree), cut to
// the rect (clipX, clipY, clipW, clipH).
void StrokePolylineOntoOpaque(std::span<const Vec2> points, float width, Color color, uint8_t* pixels,
                              int pixelsWidth, int pixelsHeight, int stride, int clipX, int clipY, int clipW,
                              int clipH);

// A white disc of `radius` centred at `center` of `out` (already sized and cleared), fully anti-aliased.
void RasteriseDisc(float radius, Vec2 center, Pixels& out);

// Replaces invalid UTF-8 sequences by U+FFFD (cairo refuses a whole string that holds one).
std::string SanitizeUtf8(std::string_view text);

struct TextBlock {
    float width = 0, height = 0;  // the block's layout box
    // Where the raster's top-left sits relative to the block's top-left (negative: the ink margin).
    int rasterOffsetX = 0, rasterOffsetY = 0;
};

// DejaVu Sans, opened straight from the files fontconfig would pick for it where the system keeps them (the
// fonts-dejavu-core package): asking fontconfig by name reads its whole configuration and caches at the first
// text, a few milliseconds of every start-up. Null where a file is not there. Kept for the process's life.
cairo_font_face_t* DejaVuFace(bool bold);
// Sets `cr` to draw text as the game does: DejaVu Sans from its file with the hinting fontconfig's
// configuration gives it, so it draws as when asked for by name (`byName`, and where the file is missing) in
// a process whose first text is 7.5 pixels or larger.
void SelectTextFont(cairo_t* cr, float sizePx, bool bold, bool byName = false);

// Lays out and draws text blocks in DejaVu Sans (SelectTextFont).
class TextRasteriser {
  public:
    TextRasteriser();
    ~TextRasteriser();
    TextRasteriser(const TextRasteriser&) = delete;
    TextRasteriser& operator=(const TextRasteriser&) = delete;

    TextBlock Measure(std::string_view text, float sizePx, bool bold);
    // Draws the block in `rgb` (opaque) into `out`, sized to the block plus its ink margin (cut to
    // kMaxRasterSide: a text that large is a mistake, and must not cost gigabytes).
    TextBlock Rasterise(std::string_view text, float sizePx, bool bold, TextAlign align, Color rgb,
                        Pixels& out);

  private:
    struct Line {
        size_t begin, length;
        float advance;
    };
    TextBlock Layout(std::string_view text, float sizePx, bool bold, std::vector<Line>& lines, float* ascent,
                     float* lineHeight);
    void SelectFont(cairo_t* cr, float sizePx, bool bold);

    cairo_surface_t* _scratchSurface;
    cairo_t* _scratch;
    std::string _utf8;
    std::string _line;
    std::vector<Line> _lines;
};

}  // namespace snoot::internal
