#include "render/compositor.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <snoot/picture.h>

namespace snoot::internal {

namespace {

constexpr float kPolylineTolerance = 0.2f;  // pixels a line may move when its points are thinned

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Finite(float v) {
    return std::isfinite(v);
}

// The clip of an item: the frame, narrowed by the item's scissor rect (pixels it touches at all).
bool ItemClip(const DrawList& list, DrawList::ClipId id, int width, int height, SDL_Rect* out) {
    *out = {0, 0, width, height};
    if (id == DrawList::kNoClip) return true;
    const RectPx& r = list.Clips()[id];
    if (!Finite(r.x) || !Finite(r.y) || !Finite(r.w) || !Finite(r.h)) return false;
    double x0 = std::max(0.0, std::floor(double(r.x))), y0 = std::max(0.0, std::floor(double(r.y)));
    double x1 = std::min(double(width), std::ceil(double(r.x) + r.w));
    double y1 = std::min(double(height), std::ceil(double(r.y) + r.h));
    if (x1 <= x0 || y1 <= y0) return false;
    *out = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    return true;
}

bool BoundsMeet(float x0, float y0, float x1, float y1, const SDL_Rect& clip) {
    return x1 >= clip.x && y1 >= clip.y && x0 <= clip.x + clip.w && y0 <= clip.y + clip.h;
}

}  // namespace

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

bool ValidFrameSize(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide) {
        SetError(error, "renderer: frame size " + std::to_string(width) + "x" + std::to_string(height) +
                            " is outside 1.." + std::to_string(kMaxFrameSide));
        return false;
    }
    return true;
}

bool Compositor::Render(const DrawList& list, int width, int height, Color clear, std::string* error) {
    if (!ValidFrameSize(width, height, error)) return false;
    if (!BeginFrame(width, height, clear, error)) return false;
    ResetGeometryState();
    DrawItems(list, width, height);
    EndFrame();
    SweepCaches();  // before the frame count moves on, so nothing this frame drew counts as idle
    ++_frame;
    ++_stats.frames;
    _stats.cachedRasters = CachedCount();
    _stats.cachedBytes = CachedBytes();
    return true;
}

Image Compositor::RenderOffscreen(const DrawList& list, int width, int height, Color clear,
                                  std::string* error) {
    if (!ValidFrameSize(width, height, error)) return {};
    if (!BeginOffscreen(width, height, clear, error)) return {};
    ResetGeometryState();
    size_t drawnInFrame = _stats.itemsDrawn;
    DrawItems(list, width, height);
    _stats.itemsDrawn = drawnInFrame;  // the counter describes the main frame
    Image image = EndOffscreen(error);
    ResetGeometryState();
    _stats.cachedRasters = CachedCount();
    _stats.cachedBytes = CachedBytes();
    return image;
}

Vec2 Compositor::MeasureText(const TextItem& text) {
    TextBlock block = _text.Measure(text.text, std::max(text.sizePx, 0.0f), text.bold);
    return {block.width, block.height};
}

void Compositor::ResetGeometryState() {
    _geometryClipSet = false;
    _mesh.Clear();
    SDL_SetRenderDrawBlendMode(GeometryRenderer(), SDL_BLENDMODE_BLEND);
}

void Compositor::SetGeometryClip(const SDL_Rect& clip) {
    if (_geometryClipSet && SameRect(clip, _geometryClip)) return;
    SDL_RenderSetClipRect(GeometryRenderer(), &clip);
    _geometryClip = clip;
    _geometryClipSet = true;
}

void Compositor::FlushMesh() {
    if (_mesh.indices.empty()) return;
    SetGeometryClip(_meshClip);
    SDL_RenderGeometry(GeometryRenderer(), nullptr, _mesh.vertices.data(),
                       static_cast<int>(_mesh.vertices.size()), _mesh.indices.data(),
                       static_cast<int>(_mesh.indices.size()));
    _mesh.Clear();
}

void Compositor::DrawPolyline(std::span<const Vec2> points, float width, Color color, const SDL_Rect& bounds,
                              const SDL_Rect& clip) {
    SDL_Color c = ToSdlColor(color);
    if (c.a == 255) {
        _meshClip = clip;
        TessellatePolyline(points, width, c, _mesh);
        return;
    }
    // A translucent line must not darken where it covers itself: cairo draws it in one pass into a buffer
    // over its bounds, which is then composited.
    FlushMesh();
    _scratch.Reset(bounds.w, bounds.h);
    RasterisePolyline(points, width, color, {static_cast<float>(bounds.x), static_cast<float>(bounds.y)},
                      _scratch);
    DrawPixels(_scratch, bounds.x, bounds.y, clip);
}

void Compositor::DrawCircle(Vec2 center, float radius, Color color, const SDL_Rect& clip) {
    _meshClip = clip;
    TessellateCircle(center, radius, ToSdlColor(color), _mesh);
}

bool Compositor::PictureVisible(const PictureItem& item, const SDL_Rect& clip) {
    const Affine2& m = item.transform;
    if (!Finite(m.a) || !Finite(m.b) || !Finite(m.c) || !Finite(m.d) || !Finite(m.tx) || !Finite(m.ty))
        return false;
    Vec2 size = item.picture->Size();
    Vec2 corners[4] = {m.Apply({0, 0}), m.Apply({size.x, 0}), m.Apply({size.x, size.y}),
                       m.Apply({0, size.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return BoundsMeet(x0, y0, x1, y1, clip);
}

TextKey Compositor::MakeTextKey(const TextItem& item) {
    TextKey key;
    key.text = item.text;
    key.sizeQuarterPx = static_cast<int32_t>(std::lround(Clamp(item.sizePx, 0, 4096) * 4));
    SDL_Color c = ToSdlColor(item.color);
    key.rgb = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    key.bold = item.bold;
    key.align = item.align;
    key.modulated = c.a < 255;
    return key;
}

TextPlacement Compositor::RasteriseText(const TextKey& key) {
    Color rgb = Color::Rgb8((key.rgb >> 16) & 0xff, (key.rgb >> 8) & 0xff, key.rgb & 0xff);
    TextBlock block = _text.Rasterise(key.text, key.sizeQuarterPx / 4.0f, key.bold, key.align, rgb, _scratch);
    ++_stats.textRasterisations;
    return {block.width, block.height, block.rasterOffsetX, block.rasterOffsetY};
}

SDL_Point Compositor::TextRasterOrigin(const TextItem& item, const TextPlacement& p) {
    float x = item.position.x, y = item.position.y;
    if (item.align == TextAlign::Center) x -= p.blockWidth * 0.5f;
    if (item.align == TextAlign::Right) x -= p.blockWidth;
    if (item.valign == TextVAlign::Middle) y -= p.blockHeight * 0.5f;
    if (item.valign == TextVAlign::Bottom) y -= p.blockHeight;
    return {static_cast<int>(std::lround(x)) + p.offsetX, static_cast<int>(std::lround(y)) + p.offsetY};
}

bool Compositor::DrawItems(const DrawList& list, int width, int height) {
    const auto& commands = list.Commands();
    _order.resize(commands.size());
    std::iota(_order.begin(), _order.end(), 0u);
    std::stable_sort(_order.begin(), _order.end(),
                     [&](uint32_t x, uint32_t y) { return commands[x].sortKey < commands[y].sortKey; });

    size_t drawn = 0;
    SDL_Renderer* geometry = GeometryRenderer();
    for (uint32_t index : _order) {
        const DrawList::Command& cmd = commands[index];
        SDL_Rect clip;
        if (!ItemClip(list, cmd.clip, width, height, &clip)) continue;
        // Runs of lines and circles under one clip may be batched into one mesh; anything else ends a run.
        bool mayBatch = cmd.kind == DrawList::Kind::Circle || cmd.kind == DrawList::Kind::Polyline;
        if (!mayBatch || !SameRect(clip, _meshClip)) FlushMesh();
        switch (cmd.kind) {
            case DrawList::Kind::Picture: {
                const PictureItem& item = list.PictureAt(cmd.index);
                if (!item.picture || item.picture->IsEmpty() || !PictureVisible(item, clip)) break;
                if (DrawPicture(item, clip)) ++drawn;
                break;
            }
            case DrawList::Kind::Polyline: {
                const DrawList::Polyline& line = list.PolylineAt(cmd.index);
                auto points = list.PointsOf(line);
                if (points.empty() || !(line.width > 0) || !Finite(line.width) || line.color.a <= 0) break;
                float half = line.width * 0.5f + 1;
                float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
                for (const Vec2& p : points) {
                    if (!Finite(p.x) || !Finite(p.y)) continue;
                    x0 = std::min(x0, p.x);
                    y0 = std::min(y0, p.y);
                    x1 = std::max(x1, p.x);
                    y1 = std::max(y1, p.y);
                }
                if (!(x0 <= x1)) break;
                int bx0 = std::max(clip.x, static_cast<int>(std::floor(std::max(x0 - half, -1e9f))));
                int by0 = std::max(clip.y, static_cast<int>(std::floor(std::max(y0 - half, -1e9f))));
                int bx1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(std::min(x1 + half, 1e9f))));
                int by1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(std::min(y1 + half, 1e9f))));
                if (bx1 <= bx0 || by1 <= by0) break;
                ++drawn;
                // Dense trails carry many points that change nothing visible; each costs a join to draw.
                SimplifyPolyline(points, kPolylineTolerance, _simplified);
                DrawPolyline(_simplified, line.width, line.color, {bx0, by0, bx1 - bx0, by1 - by0}, clip);
                break;
            }
            case DrawList::Kind::Circle: {
                const DrawList::Circle& c = list.CircleAt(cmd.index);
                float r = c.radius + 1;
                if (!(c.radius > 0) || !Finite(c.center.x) || !Finite(c.center.y) || !Finite(c.radius) ||
                    c.color.a <= 0 ||
                    !BoundsMeet(c.center.x - r, c.center.y - r, c.center.x + r, c.center.y + r, clip))
                    break;
                ++drawn;
                DrawCircle(c.center, c.radius, c.color, clip);
                break;
            }
            case DrawList::Kind::Rect: {
                const DrawList::Rect& r = list.RectAt(cmd.index);
                if (!Finite(r.rect.x) || !Finite(r.rect.y) || !Finite(r.rect.w) || !Finite(r.rect.h) ||
                    !(r.rect.w > 0) || !(r.rect.h > 0) || r.color.a <= 0)
                    break;
                if (!BoundsMeet(r.rect.x, r.rect.y, r.rect.x + r.rect.w, r.rect.y + r.rect.h, clip)) break;
                ++drawn;
                SetGeometryClip(clip);
                SDL_Color c = ToSdlColor(r.color);
                SDL_SetRenderDrawColor(geometry, c.r, c.g, c.b, c.a);
                SDL_FRect rect{r.rect.x, r.rect.y, r.rect.w, r.rect.h};
                SDL_RenderFillRectF(geometry, &rect);
                break;
            }
            case DrawList::Kind::Text: {
                const TextItem& t = list.TextAt(cmd.index);
                if (t.text.empty() || !(t.sizePx > 0) || !Finite(t.sizePx) || t.color.a <= 0 ||
                    !Finite(t.position.x) || !Finite(t.position.y))
                    break;
                if (DrawTextBlock(t, clip)) ++drawn;
                break;
            }
        }
    }
    FlushMesh();
    _stats.itemsDrawn = drawn;
    return true;
}

}  // namespace snoot::internal
