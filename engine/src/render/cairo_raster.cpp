/*
 * Draws pictures, polylines, discs and text with cairo into pixel buffers. Functions that fill a
 * Pixels wrap its memory as a cairo surface, draw with premultiplied alpha, then convert the whole
 * buffer to straight alpha in place; StrokePolylineOntoOpaque draws into the caller's memory and
 * skips that conversion. Text is first cleaned and measured line by line on a scratch context, and
 * Rasterise then sizes its output from that layout and draws the same lines. The picture, polyline
 * and disc functions expect an output already sized by the caller.
 */
#include "render/cairo_raster.h"

#include <cairo/cairo-ft.h>
#include <cairo/cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "render/pixels.h"

namespace snoot::internal {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The surface borrows the memory of `out.argb`, so that buffer must not be resized or freed until
// FinishPixels has let the surface go.
cairo_surface_t* WrapPixels(Pixels& out) {
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(out.argb.data()),
                                               CAIRO_FORMAT_ARGB32, out.width, out.height, out.width * 4);
}

// cairo draws premultiplied; SDL blends straight alpha.
void FinishPixels(cairo_surface_t* surface, Pixels& out) {
    // Flushing completes pending drawing before the bytes are read directly. Callers destroy their
    // cairo context first, so this destroy drops the last reference; the pixels themselves belong
    // to `out` and stay.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    auto* bytes = reinterpret_cast<uint8_t*>(out.argb.data());
    UnpremultiplyRows(bytes, out.width * 4, bytes, out.width * 4, out.width, out.height);
}

void SetColor(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Only adds to the current path and paints nothing; DrawShape fills and strokes it. Points are
// transformed by the matrix in force when they are added.
void AddShapePath(cairo_t* cr, const Shape& s) {
    switch (s.kind) {
        case ShapeKind::Rect:
            cairo_rectangle(cr, s.at.x, s.at.y, s.size.x, s.size.y);
            break;
        case ShapeKind::RoundedRect: {
            // The radius is capped at half the shorter side so that opposite corners cannot
            // overlap: a 100 by 40 box asking for 30 gets 20, which makes its short ends half
            // circles.
            double r = std::clamp<double>(s.cornerRadius, 0, std::min(s.size.x, s.size.y) * 0.5);
            double x = s.at.x, y = s.at.y, w = s.size.x, h = s.size.y;
            cairo_new_sub_path(cr);
            // Angles grow from +x towards +y, so with y pointing down the corners run clockwise
            // from the top right. cairo_arc draws a straight line from the current point to its
            // start, which supplies the edges between corners.
            cairo_arc(cr, x + w - r, y + r, r, -kTwoPi / 4, 0);
            cairo_arc(cr, x + w - r, y + h - r, r, 0, kTwoPi / 4);
            cairo_arc(cr, x + r, y + h - r, r, kTwoPi / 4, kTwoPi / 2);
            cairo_arc(cr, x + r, y + r, r, kTwoPi / 2, kTwoPi * 3 / 4);
            cairo_close_path(cr);
            break;
        }
        case ShapeKind::Circle:
        case ShapeKind::Ellipse:
            // A zero radius would make the scale below singular and put the whole context into an
            // error state, losing the shapes that follow as well.
            if (s.radii.x <= 0 || s.radii.y <= 0) break;
            cairo_save(cr);
            cairo_translate(cr, s.center.x, s.center.y);
            cairo_scale(cr, s.radii.x, s.radii.y);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, kTwoPi);
            cairo_close_path(cr);
            cairo_restore(cr);  // the path keeps the scaled arc; the stroke below uses the unscaled pen
            break;
        case ShapeKind::Polygon:
        case ShapeKind::Polyline:
            for (size_t i = 0; i < s.points.size(); ++i) {
                if (i == 0)
                    cairo_move_to(cr, s.points[i].x, s.points[i].y);
                else
                    cairo_line_to(cr, s.points[i].x, s.points[i].y);
            }
            // Closing gives the last corner a proper join when stroked; a polyline stays open and
            // gets caps at its ends.
            if (s.kind == ShapeKind::Polygon && !s.points.empty()) cairo_close_path(cr);
            break;
        case ShapeKind::Path:
            for (const PathCommand& c : s.commands) {
                switch (c.op) {
                    case PathCommand::Op::Move:
                        cairo_move_to(cr, c.to.x, c.to.y);
                        break;
                    case PathCommand::Op::Line:
                        cairo_line_to(cr, c.to.x, c.to.y);
                        break;
                    case PathCommand::Op::Cubic:
                        cairo_curve_to(cr, c.c1.x, c.c1.y, c.c2.x, c.c2.y, c.to.x, c.to.y);
                        break;
                    case PathCommand::Op::Close:
                        cairo_close_path(cr);
                        break;
                }
            }
            break;
    }
}

// Fills first and strokes on top, so the inner half of the outline covers the fill. The preserve
// calls keep one path for both steps.
void DrawShape(cairo_t* cr, const Shape& s) {
    cairo_new_path(cr);
    AddShapePath(cr, s);
    // A polyline is never filled, even when it carries a fill or a gradient.
    if (s.kind != ShapeKind::Polyline) {
        // A gradient wins over a plain fill; one without stops is ignored and the fill is used.
        if (s.gradient && s.gradient->stops.size() >= 1) {
            const LinearGradient& g = *s.gradient;
            cairo_pattern_t* pattern = cairo_pattern_create_linear(g.from.x, g.from.y, g.to.x, g.to.y);
            for (const GradientStop& stop : g.stops)
                cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.color.r, stop.color.g,
                                                  stop.color.b, stop.color.a);
            cairo_set_source(cr, pattern);
            // The context holds its own reference to the pattern, so this gives up only ours.
            cairo_pattern_destroy(pattern);
            cairo_fill_preserve(cr);
        } else if (s.fill) {
            SetColor(cr, *s.fill);
            cairo_fill_preserve(cr);
        }
    }
    if (s.stroke && s.strokeWidth > 0) {
        SetColor(cr, *s.stroke);
        // The width is in the units of the current matrix, so an outline scales along with its
        // picture.
        cairo_set_line_width(cr, s.strokeWidth);
        cairo_set_line_join(cr, s.join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                                : s.join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                            : CAIRO_LINE_JOIN_MITER);
        cairo_set_line_cap(cr, s.cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                               : s.cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                          : CAIRO_LINE_CAP_BUTT);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

// Stretches the image over a box of `size`. It relies on the caller's clip to stay within that
// box.
void DrawImage(cairo_t* cr, const Image& image, Vec2 size) {
    if (image.Empty() || !image.IsConsistent()) return;
    cairo_surface_t* src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    if (cairo_surface_status(src) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(src);
        return;
    }
    // cairo must be told about direct access to a surface's memory: flush before writing, mark
    // dirty afterwards. Otherwise it may work from stale content.
    cairo_surface_flush(src);
    RgbaToPremultiplied(image.pixels.data(), image.width, image.height, cairo_image_surface_get_data(src),
                        cairo_image_surface_get_stride(src));
    cairo_surface_mark_dirty(src);
    cairo_save(cr);
    // Maps image pixels to the box: an image 64 pixels wide in a box 128 wide is scaled by 2.
    cairo_scale(cr, size.x / image.width, size.y / image.height);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);  // crisp edges at the box border
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Paint covers the whole clip region, and the padded edges would reach beyond the box if
    // RasterisePicture had not clipped to it.
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(src);
}

}  // namespace

// `toRaster` maps picture units to pixels of `out`. The buffer is neither sized nor cleared here,
// and the final conversion runs over all of it, so anything already there is treated as
// premultiplied. An empty picture leaves `out` untouched.
void RasterisePicture(const Picture& picture, const Affine2& toRaster, float fill, FillMethod method,
                      Pixels& out) {
    if (picture.IsEmpty() || out.width <= 0 || out.height <= 0) return;
    cairo_surface_t* surface = WrapPixels(out);
    cairo_t* cr = cairo_create(surface);
    cairo_matrix_t m;
    cairo_matrix_init(&m, toRaster.a, toRaster.b, toRaster.c, toRaster.d, toRaster.tx, toRaster.ty);
    cairo_set_matrix(cr, &m);
    if (cairo_status(cr) == CAIRO_STATUS_SUCCESS) {  // a singular map leaves cairo in an error state
        Vec2 size = picture.Size();
        // Everything is cut to the picture's box, so a raster's bounds are known before drawing.
        fill = Clamp01(fill);
        if (method == FillMethod::Radial && fill < 1) {
            // The sector is taken in the box's own 0..1 square, so a quarter fill always reaches mid-right.
            cairo_save(cr);
            cairo_scale(cr, size.x, size.y);
            cairo_move_to(cr, 0.5, 0.5);
            // The sweep starts at the top and runs clockwise: a fill of 0.25 goes from -90 degrees
            // to 0, the middle of the right side. Radius 1 exceeds the 0.707 from centre to
            // corner, so the arc itself never cuts into the box.
            cairo_arc(cr, 0.5, 0.5, 1.0, -kTwoPi / 4, -kTwoPi / 4 + kTwoPi * fill);
            cairo_close_path(cr);
            cairo_restore(cr);  // the path is not part of the saved state; it keeps the scaled sector
            cairo_clip(cr);
        }
        // This clip intersects with the radial sector, if there is one. A horizontal fill of 0.3
        // on a picture 200 wide keeps the left 60 units.
        cairo_rectangle(cr, 0, 0, size.x * (method == FillMethod::Horizontal ? fill : 1.0f), size.y);
        cairo_clip(cr);
        if (fill > 0) {
            if (picture.IsImage())
                DrawImage(cr, picture.GetImage(), size);
            else
                for (const Shape& s : picture.Shapes()) DrawShape(cr, s);
        }
    }
    // Reached in the error case too, so the context and surface are released and the buffer is
    // converted either way.
    cairo_destroy(cr);
    FinishPixels(surface, out);
}

namespace {

// Strokes in the context's current coordinates, clip and target, which its two callers set up
// differently.
void StrokePolyline(cairo_t* cr, std::span<const Vec2> points, float width, Color color) {
    bool started = false;
    for (const Vec2& p : points) {
        // A non-finite point is skipped without breaking the line: its neighbours are joined
        // directly. Passing it on would put the path into an error state.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (!started)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
        started = true;
    }
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, color);
    cairo_stroke(cr);
}

}  // namespace

void RasterisePolyline(std::span<const Vec2> points, float width, Color color, Vec2 origin, Pixels& out) {
    if (points.empty() || out.width <= 0 || out.height <= 0) return;
    cairo_surface_t* surface = WrapPixels(out);
    cairo_t* cr = cairo_create(surface);
    // `origin` is the point that lands on the raster's top left corner: with origin (120, 40), a
    // point at (130, 50) is drawn at (10, 10).
    cairo_translate(cr, -origin.x, -origin.y);
    StrokePolyline(cr, points, width, color);
    cairo_destroy(cr);
    FinishPixels(surface, out);
}

// Blends the line straight into existing pixels, changing nothing outside the clip rectangle. The
// pixels must be fully opaque: there premultiplied and straight alpha are the same and blending
// keeps alpha at full, which is why no conversion follows. `stride` is in bytes and must be one
// cairo accepts for 32-bit pixels.
void StrokePolylineOntoOpaque(std::span<const Vec2> points, float width, Color color, uint8_t* pixels,
                              int pixelsWidth, int pixelsHeight, int stride, int clipX, int clipY, int clipW,
                              int clipH) {
    if (points.empty()) return;
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, pixelsWidth, pixelsHeight, stride);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, clipX, clipY, clipW, clipH);
    cairo_clip(cr);
    StrokePolyline(cr, points, width, color);
    cairo_destroy(cr);
    // Drawing must have reached the caller's memory before this returns.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

void RasteriseDisc(float radius, Vec2 center, Pixels& out) {
    // Written as a negated comparison so that a NaN radius is turned away too.
    if (out.width <= 0 || out.height <= 0 || !(radius > 0)) return;
    cairo_surface_t* surface = WrapPixels(out);
    cairo_t* cr = cairo_create(surface);
    cairo_arc(cr, center.x, center.y, radius, 0, kTwoPi);
    // White throughout, so after the conversion only alpha varies, carrying the disc's coverage
    // with its smoothed edge.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    FinishPixels(surface, out);
}

// Returns valid UTF-8, with U+FFFD in place of each byte that starts no valid sequence. cairo puts
// a context into a lasting error state on invalid text, so one bad string would otherwise spoil
// everything drawn after it on that context.
std::string SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length. Stray continuation bytes and bytes
        // from 0xf8 up give 0, which counts as invalid.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        bool ok = len > 0 && i + len <= text.size();
        // Keeps the payload bits of the lead byte; the loop adds six more per continuation byte.
        // For C3 A9 that is 0x03, then (0x03 << 6) | 0x29 = 0xe9.
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        for (size_t k = 1; ok && k < len; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            ok = (cc >> 6) == 0x2;
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are invalid too.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff))
            ok = false;
        if (ok) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            out.append("\xef\xbf\xbd");
            // Advances one byte only, so valid text right after a broken lead byte survives: C3
            // followed by "(" becomes U+FFFD and "(". The overlong pair C0 80 yields two
            // replacements.
            ++i;
        }
    }
    return out;
}

TextRasteriser::TextRasteriser() {
    // Measuring needs a context but draws nothing, so a single pixel is enough.
    _scratchSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    _scratch = cairo_create(_scratchSurface);
}

TextRasteriser::~TextRasteriser() {
    cairo_destroy(_scratch);
    cairo_surface_destroy(_scratchSurface);
}

// The returned face is borrowed and callers must not destroy it. It is null when FreeType cannot
// start or the font file cannot be opened, and SelectTextFont then asks for the font by name.
cairo_font_face_t* DejaVuFace(bool bold) {
    struct Faces {
        FT_Library library = nullptr;
        cairo_font_face_t* regular = nullptr;
        cairo_font_face_t* bold = nullptr;
    };
    // Built once, on first use, and kept until the program ends: the cairo faces go on using the
    // FreeType faces and library, which therefore must not be released before them.
    static const Faces faces = [] {
        Faces f;
        if (FT_Init_FreeType(&f.library) != 0) return Faces{};
        auto open = [&](const char* path) -> cairo_font_face_t* {
            FT_Face face = nullptr;
            if (FT_New_Face(f.library, path, 0, &face) != 0) return nullptr;
            return cairo_ft_font_face_create_for_ft_face(face, 0);
        };
        f.regular = open("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        f.bold = open("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        return f;
    }();
    return bold ? faces.bold : faces.regular;
}

// Loads the face from its file unless `byName` is set or the file could not be opened; in those
// cases cairo looks the family up by name.
void SelectTextFont(cairo_t* cr, float sizePx, bool bold, bool byName) {
    cairo_font_face_t* face = byName ? nullptr : DejaVuFace(bold);
    if (face)
        cairo_set_font_face(cr, face);
    else
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, sizePx);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);  // composited later: no subpixel colour
    // fontconfig's configuration hints DejaVu slightly. (It hints nothing below 7.5 pixels, but cairo keeps
    // the font it found for the first size asked: the game's first text is larger, so all its text is
    // hinted.)
    if (face) cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Measuring and drawing both choose their font here, so the advances found by Layout hold for the
// text that Rasterise draws.
void TextRasteriser::SelectFont(cairo_t* cr, float sizePx, bool bold) {
    SelectTextFont(cr, sizePx, bold);
}

// Splits the text at line breaks and measures each line. The offsets in `lines` refer to the
// cleaned copy in `_utf8`, not to `text`, and hold only until the next Layout call. Empty text
// still gives one line of zero width, and a trailing break adds an empty last line, so "a\n" is
// two lines high.
TextBlock TextRasteriser::Layout(std::string_view text, float sizePx, bool bold, std::vector<Line>& lines,
                                 float* ascent, float* lineHeight) {
    _utf8 = SanitizeUtf8(text);
    SelectFont(_scratch, sizePx, bold);
    cairo_font_extents_t fe;
    cairo_font_extents(_scratch, &fe);
    *ascent = static_cast<float>(fe.ascent);
    *lineHeight = static_cast<float>(fe.height);
    lines.clear();
    TextBlock block;
    size_t begin = 0;
    while (true) {
        size_t end = _utf8.find('\n', begin);
        size_t length = (end == std::string::npos ? _utf8.size() : end) - begin;
        _line.assign(_utf8, begin, length);
        cairo_text_extents_t te;
        cairo_text_extents(_scratch, _line.c_str(), &te);
        // The advance, not the ink width, is recorded, so trailing spaces count towards width and
        // alignment.
        lines.push_back({begin, length, static_cast<float>(te.x_advance)});
        block.width = std::max(block.width, static_cast<float>(te.x_advance));
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    block.height = *lineHeight * lines.size();
    return block;
}

TextBlock TextRasteriser::Measure(std::string_view text, float sizePx, bool bold) {
    float ascent, lineHeight;
    return Layout(text, sizePx, bold, _lines, &ascent, &lineHeight);
}

// Returns the block's size without the margin; `out` is larger, and the raster offsets say where
// its corner lies relative to the block. Only the colour's red, green and blue are used, as alpha
// carries glyph coverage.
TextBlock TextRasteriser::Rasterise(std::string_view text, float sizePx, bool bold, TextAlign align,
                                    Color rgb, Pixels& out) {
    float ascent, lineHeight;
    TextBlock block = Layout(text, sizePx, bold, _lines, &ascent, &lineHeight);
    // Glyph ink may reach past the advance box (bearings, accents); keep a margin around it.
    int margin = 2 + static_cast<int>(std::ceil(sizePx * 0.25f));
    block.rasterOffsetX = -margin;
    block.rasterOffsetY = -margin;
    // At 16 pixels the margin is 2 + 4 = 6, so a block 100.3 wide gets a raster 101 + 12 = 113
    // wide. Beyond kMaxRasterSide the raster is cut off, while the returned block keeps its full
    // size.
    out.Reset(std::min(kMaxRasterSide, static_cast<int>(std::ceil(block.width)) + 2 * margin),
              std::min(kMaxRasterSide, static_cast<int>(std::ceil(block.height)) + 2 * margin));
    cairo_surface_t* surface = WrapPixels(out);
    cairo_t* cr = cairo_create(surface);
    SelectFont(cr, sizePx, bold);
    cairo_set_source_rgb(cr, rgb.r, rgb.g, rgb.b);
    for (size_t i = 0; i < _lines.size(); ++i) {
        const Line& line = _lines[i];
        // Lines are aligned within the widest one: centred in a block 100 wide, a line of 60
        // starts at 20.
        float x = align == TextAlign::Left     ? 0
                  : align == TextAlign::Center ? (block.width - line.advance) * 0.5f
                                               : block.width - line.advance;
        _line.assign(_utf8, line.begin, line.length);
        // cairo places text by its baseline, so the first line sits one ascent below the top
        // margin and each later one a line height further down.
        cairo_move_to(cr, margin + x, margin + ascent + lineHeight * i);
        cairo_show_text(cr, _line.c_str());
    }
    cairo_destroy(cr);
    FinishPixels(surface, out);
    return block;
}

}  // namespace snoot::internal
