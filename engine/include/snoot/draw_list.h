// DrawList: everything one frame shows, in screen pixels (origin top-left, y down). The scene's renderers
// fill it each frame; Renderer::Render draws it. Items are drawn in ascending sort key; items with equal keys
// keep the order they were added in (a NaN key counts as 0).
//
// The list copies every item's data except pictures: a picture item holds a pointer, and the picture must
// stay alive until the Render call that draws the list has returned. Clear() keeps the list's capacity, so a
// list refilled every frame stops allocating after the first frames.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <snoot/math.h>

namespace snoot {

class Picture;

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyLinear(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }
    // The map that applies `o` first, then this one.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    static constexpr Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // A turn counter-clockwise as seen on the screen (the world's sense of rotation).
    static Affine2 Rotation(float degrees);
    // Picture units -> screen pixels: the picture's `pivot` lands on `position`; the picture is scaled by
    // `scale` (screen pixels per picture unit), mirrored about its pivot by the flips, then turned
    // `rotationDeg` counter-clockwise as seen on the screen.
    static Affine2 Placement(Vec2 position, float rotationDeg, Vec2 scale, Vec2 pivot, bool flipX = false,
                             bool flipY = false);
};

struct RectPx {
    float x = 0, y = 0, w = 0, h = 0;
};

// How a fill amount below 1 hides part of a picture: Horizontal keeps the left part of the picture box
// (x from 0 to fill * width); Radial keeps a sector about the box centre that starts at the top and grows
// clockwise to fill * 360 degrees (as seen unmirrored).
enum class FillMethod : uint8_t { Horizontal, Radial };

struct PictureItem {
    const Picture* picture = nullptr;
    Affine2 transform;  // picture units -> screen pixels, any affine map
    Color tint = Color::White();
    float fill = 1;  // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
};

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };

// Text in DejaVu Sans. Lines split at '\n'; each line is aligned on its own; the block's top (or middle, or
// bottom) sits at position.y. Invalid UTF-8 is drawn as U+FFFD.
struct TextItem {
    std::string text;
    float sizePx = 16;
    Color color = Color::White();
    Vec2 position;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool bold = false;
};

class DrawList {
  public:
    using ClipId = int32_t;
    static constexpr ClipId kNoClip = -1;

    enum class Kind : uint8_t { Picture, Polyline, Circle, Rect, Text };
    struct Command {
        Kind kind;
        ClipId clip;
        float sortKey;
        uint32_t index;  // into the list of its kind
    };
    struct Polyline {
        uint32_t first = 0, count = 0;  // into the shared point pool
        float width = 1;
        Color color;
    };
    struct Circle {
        Vec2 center;
        float radius = 0;
        Color color;
    };
    struct Rect {
        RectPx rect;
        Color color;
    };

    // A scissor rect (screen pixels) that later items can be drawn inside.
    ClipId AddClip(RectPx rect);
    void AddPicture(const PictureItem& item, float sortKey, ClipId clip = kNoClip);
    // A stroked open line with round joins and caps; fewer than two points draw nothing.
    void AddPolyline(std::span<const Vec2> points, float width, Color color, float sortKey,
                     ClipId clip = kNoClip);
    void AddCircle(Vec2 center, float radius, Color color, float sortKey, ClipId clip = kNoClip);
    void AddRect(RectPx rect, Color color, float sortKey, ClipId clip = kNoClip);
    void AddText(const TextItem& item, float sortKey, ClipId clip = kNoClip);
    void Clear();

    size_t Size() const { return _commands.size(); }
    const std::vector<Command>& Commands() const { return _commands; }
    const std::vector<RectPx>& Clips() const { return _clips; }
    const PictureItem& PictureAt(uint32_t i) const { return _pictures[i]; }
    const Polyline& PolylineAt(uint32_t i) const { return _polylines[i]; }
    std::span<const Vec2> PointsOf(const Polyline& p) const { return {_points.data() + p.first, p.count}; }
    const Circle& CircleAt(uint32_t i) const { return _circles[i]; }
    const Rect& RectAt(uint32_t i) const { return _rects[i]; }
    const TextItem& TextAt(uint32_t i) const { return _texts[i]; }

  private:
    void Push(Kind kind, float sortKey, ClipId clip, size_t index);

    std::vector<Command> _commands;
    std::vector<RectPx> _clips;
    std::vector<PictureItem> _pictures;
    std::vector<Polyline> _polylines;
    std::vector<Vec2> _points;
    std::vector<Circle> _circles;
    std::vector<Rect> _rects;
    std::vector<TextItem> _texts;
    size_t _textsUsed = 0;  // texts are reused in place so their strings keep their capacity
};

}  // namespace snoot
