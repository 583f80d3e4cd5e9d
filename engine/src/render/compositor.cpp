/*
 * Draws a DrawList in sort-key order and, when told to redraw only changes, works out how little
 * must be painted. Render sorts the commands, records the visible items as bounds, opaque inside
 * and hash, and compares them with the previous frame's records. It then leaves the frame alone,
 * repaints disjoint parts, or draws the whole, skipping leading items that a kept layer already
 * holds. DrawItems paints in each case, and for offscreen images, from the order SortItems left.
 * Opaque lines and circles gather in a shared mesh, which must be flushed before anything else is
 * drawn over them.
 */
#include "render/compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <unordered_map>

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
    // A clip that is not finite hides the item; converting such a value to int below would be
    // undefined.
    if (!Finite(r.x) || !Finite(r.y) || !Finite(r.w) || !Finite(r.h)) return false;
    // Worked in double and cut to the frame before the conversion to int, so huge rects cannot
    // overflow. A clip from x 10.4 with width 5.2 covers pixels 10 to 15: floor gives 10, ceil of
    // 15.6 gives 16, width 6.
    double x0 = std::max(0.0, std::floor(double(r.x))), y0 = std::max(0.0, std::floor(double(r.y)));
    double x1 = std::min(double(width), std::ceil(double(r.x) + r.w));
    double y1 = std::min(double(height), std::ceil(double(r.y) + r.h));
    if (x1 <= x0 || y1 <= y0) return false;
    *out = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    return true;
}

// A cheap rejection test: touching an edge counts as meeting, and a NaN edge fails its comparison,
// so the item is skipped.
bool BoundsMeet(float x0, float y0, float x1, float y1, const SDL_Rect& clip) {
    return x1 >= clip.x && y1 >= clip.y && x0 <= clip.x + clip.w && y0 <= clip.y + clip.h;
}

// Whether an item draws anything at all (finite, positive sizes, some colour); the same test decides what is
// drawn and what a frame is compared by.
bool Drawable(const DrawList::Circle& c) {
    return c.radius > 0 && Finite(c.center.x) && Finite(c.center.y) && Finite(c.radius) && c.color.a > 0;
}
bool Drawable(const DrawList::Rect& r) {
    return Finite(r.rect.x) && Finite(r.rect.y) && Finite(r.rect.w) && Finite(r.rect.h) && r.rect.w > 0 &&
           r.rect.h > 0 && r.color.a > 0;
}
bool Drawable(const TextItem& t) {
    return !t.text.empty() && t.sizePx > 0 && Finite(t.sizePx) && t.color.a > 0 && Finite(t.position.x) &&
           Finite(t.position.y);
}

// FNV-1a over what an item draws; values are added one by one, never as padded structs.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        auto* p = static_cast<const uint8_t*>(data);
        // The multiplication wraps modulo 2^64, which is well defined for unsigned values. The
        // result depends on the order of the bytes, so fields must be added in the same order each
        // frame.
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    // Takes the raw bytes of a value, so T must have no padding. Color and SDL_Rect go to the
    // overloads below, which win over the template. Floats count by their bits: 0.0 and -0.0
    // differ, which costs a redraw but shows nothing wrong.
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Add(const Color& c) {
        for (float v : {c.r, c.g, c.b, c.a}) Add(v);
    }
    void Add(const SDL_Rect& r) {
        for (int v : {r.x, r.y, r.w, r.h}) Add(v);
    }
};

// The pixels from x0,y0 to x1,y1 (any floats) widened by `margin`, cut to `clip`; false when nothing is left.
bool PixelBounds(float x0, float y0, float x1, float y1, int margin, const SDL_Rect& clip, SDL_Rect* out) {
    // Written as negated comparisons so that NaN is refused too, as is the reversed infinite box
    // of a polyline without one finite point.
    if (!(x0 <= x1) || !(y0 <= y1)) return false;
    // The limits of 1e9 tame infinite edges before the cut to the clip makes them fit an int. With
    // margin 3, the span 10.3 to 20.2 becomes 7 to 24: floor 10 less 3, ceil 21 plus 3.
    double bx0 = std::max<double>(clip.x, std::floor(std::max(double(x0), -1e9)) - margin);
    double by0 = std::max<double>(clip.y, std::floor(std::max(double(y0), -1e9)) - margin);
    double bx1 = std::min<double>(clip.x + clip.w, std::ceil(std::min(double(x1), 1e9)) + margin);
    double by1 = std::min<double>(clip.y + clip.h, std::ceil(std::min(double(y1), 1e9)) + margin);
    if (bx1 <= bx0 || by1 <= by0) return false;
    *out = {int(bx0), int(by0), int(bx1 - bx0), int(by1 - by0)};
    return true;
}

// Right and bottom edges are exclusive, so neighbours such as 0..10 and 10..20 do not meet and
// stay separate parts.
bool Meets(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The smallest box around both, which may also take in pixels that belong to neither.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A zero width stands for an item with no opaque inside, which covers nothing.
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.w > 0 && inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

bool SameColour(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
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

// Returns false for a bad size or when the frame cannot be begun. The order of steps matters:
// records are made before the comparison, the comparison picks the way of drawing, and the records
// become the previous ones once the drawing is done.
bool Compositor::Render(const DrawList& list, int width, int height, Color clear, std::string* error) {
    if (!ValidFrameSize(width, height, error)) return false;
    SortItems(list);
    const bool track = _options.redrawOnlyChanges;
    std::vector<SDL_Rect> parts;
    bool partial = false;
    _unchanged = false;
    size_t from = 0;  // items before this are restored from the layer, not drawn
    bool layered = false;
    if (track) {
        RecordItems(list, width, height, _current);
        // Another size or clear colour changes pixels that no item accounts for, so such frames
        // are not compared and are drawn whole.
        bool comparable = _havePrevious && width == _previousWidth && height == _previousHeight &&
                          SameColour(clear, _previousClear);
        size_t shared = comparable ? SharedPrefix() : 0;
        // A false result means that repainting parts is not worth it, and both flags stay false,
        // which leads to a whole frame. So do changed parts when the frame's pixels are not kept
        // between calls.
        if (comparable && ChangedParts(width, height, parts)) {
            _unchanged = parts.empty();
            partial = !_unchanged && KeepsFrame();
        }
        // A prefix that stayed the same over three frames is worth a layer of its own.
        constexpr size_t kMinLayerItems = 4;
        if (!_unchanged) {
            layered = LayerFits(width, height, clear, &from);
            // With 6 shared items now and 6 or more last time, a layer of 6 is made; with 3 last
            // time it waits, since items 4 to 6 have matched just once.
            if (!layered && shared >= kMinLayerItems && _lastShared >= shared && KeepsFrame()) {
                MakeLayer(list, width, height, clear, shared);
                // Asked again after making the layer because this sets `from`, and because a layer
                // that could not be begun leaves _layer empty and so does not fit.
                layered = LayerFits(width, height, clear, &from);
            }
        }
        // Unchanged frames count towards the streak as well, as they share their whole list.
        _lastShared = shared;
    }
    if (_unchanged) {
        ++_stats.unchangedFrames;
        // Nothing was painted, but the counter tells how many items the frame shows, so it takes
        // the number of records. The partial and layered cases do the same, as DrawItems leaves
        // the counter alone there.
        _stats.itemsDrawn = _current.size();
    } else if (partial) {
        // The kept frame is right everywhere but in the changed parts: clear each (or restore it from the
        // layer) and draw again what lies over it, clipped to it (the parts do not overlap, so nothing is
        // drawn twice on one pixel).
        ResetGeometryState();
        for (const SDL_Rect& part : parts) {
            FlushMesh();
            bool covered = false;
            // Drawing may start at the topmost item whose opaque inside holds the whole part, as
            // nothing beneath it can show there.
            size_t start = CoveredFrom(part, from, &covered);
            if (!covered && layered) RestoreLayer(&part);  // a cover paints every pixel of the part itself
            if (!covered && !layered) ClearPart(part, clear);
            DrawItems(list, width, height, &part, start);
        }
        EndPartialFrame(parts);
        ++_stats.partialFrames;
        _stats.itemsDrawn = _current.size();
    } else {
        if (!BeginFrame(width, height, clear, error)) {
            // The records of the last frame no longer describe a frame to build on, so the next
            // one is drawn whole.
            _havePrevious = false;
            return false;
        }
        ResetGeometryState();
        // Must come after BeginFrame and before DrawItems, which starts at `from` and relies on
        // the earlier items being there.
        if (layered) RestoreLayer(nullptr);
        DrawItems(list, width, height, nullptr, from);
        EndFrame();
        if (layered) _stats.itemsDrawn = _current.size();
    }
    _stats.lastFrameUnchanged = _unchanged;
    _havePrevious = track;
    if (track) {
        // Swapping hands the old storage to _current, which RecordItems empties and fills again
        // next frame.
        _previous.swap(_current);
        _previousWidth = width;
        _previousHeight = height;
        _previousClear = clear;
    }
    SweepCaches();  // before the frame count moves on, so nothing this frame drew counts as idle
    ++_frame;
    ++_stats.frames;
    _stats.cachedRasters = CachedCount();
    _stats.cachedBytes = CachedBytes();
    return true;
}

// Walks from the last drawn record down, so the first hit is the topmost cover. If the record at
// position 3 of 0..5 covers the part, drawing runs over 3, 4 and 5 and needs no clearing first.
size_t Compositor::CoveredFrom(const SDL_Rect& part, size_t from, bool* covered) const {
    *covered = false;
    for (size_t k = _current.size(); k-- > 0;) {
        const ItemRecord& r = _current[k];
        // Items before `from` are part of the layer, and restoring that paints them together.
        if (r.order < from) break;
        if (Contains(r.opaque, part)) {
            *covered = true;
            return r.order;
        }
    }
    return from;
}

// Counts the leading records that are the same in both frames. The result is a number of records,
// not a position in _order, because items that show nothing have no record. An expired watch ends
// the run: a new picture may have taken over the identity of the old one.
size_t Compositor::SharedPrefix() const {
    size_t n = std::min(_previous.size(), _current.size()), i = 0;
    while (i < n && _previous[i].hash == _current[i].hash &&
           std::memcmp(&_previous[i].bounds, &_current[i].bounds, sizeof(SDL_Rect)) == 0 &&
           !(_previous[i].watched && _previous[i].watch.expired()))
        ++i;
    return i;
}

// True when the current frame begins with exactly the records the layer was painted from, under
// the same size and clear colour. `from` is written only then. It is a position in _order: if the
// layer's last record has order 5, drawing goes on at 6, even if the layer holds just four
// records.
bool Compositor::LayerFits(int width, int height, Color clear, size_t* from) const {
    if (_layer.empty() || _layer.size() > _current.size() || width != _layerWidth || height != _layerHeight ||
        !SameColour(clear, _layerClear))
        return false;
    for (size_t i = 0; i < _layer.size(); ++i) {
        const ItemRecord& a = _layer[i];
        const ItemRecord& b = _current[i];
        if (a.hash != b.hash || std::memcmp(&a.bounds, &b.bounds, sizeof(SDL_Rect)) != 0 ||
            (a.watched && a.watch.expired()))
            return false;
    }
    *from = _current[_layer.size() - 1].order + 1;
    return true;
}

// Paints the first `items` records into the layer. The old records are dropped before BeginLayer,
// so a failure leaves no layer that claims to be valid, and the new ones are stored once the
// pixels are complete.
void Compositor::MakeLayer(const DrawList& list, int width, int height, Color clear, size_t items) {
    _layer.clear();
    if (!BeginLayer(width, height, clear)) return;
    ResetGeometryState();
    // DrawItems sets the counter on a pass from item 0 without a part, as here; the value is put
    // back because the counter describes the frame.
    size_t drawn = _stats.itemsDrawn;
    DrawItems(list, width, height, nullptr, 0, _current[items - 1].order + 1);
    _stats.itemsDrawn = drawn;
    EndLayer();
    _layer.assign(_current.begin(), _current.begin() + static_cast<long>(items));
    _layerWidth = width;
    _layerHeight = height;
    _layerClear = clear;
}

// Sorts indices and leaves the list untouched. Equal keys keep the order in which they were added:
// keys 5, 1, 5 give the order 1, 0, 2. DrawItems, ItemRecord::order and the layer's `from` all
// count positions in this order.
void Compositor::SortItems(const DrawList& list) {
    const auto& commands = list.Commands();
    _order.resize(commands.size());
    std::iota(_order.begin(), _order.end(), 0u);
    std::stable_sort(_order.begin(), _order.end(),
                     [&](uint32_t x, uint32_t y) { return commands[x].sortKey < commands[y].sortKey; });
}

// One pass over the sorted items, one case per kind of item: each case finds the item's pixel bounds, its
// opaque inside and the hash that tells whether it changed, and those three must stay side by side per kind.
void Compositor::RecordItems(const DrawList& list, int width, int height, std::vector<ItemRecord>& out) {
    out.clear();
    const auto& commands = list.Commands();
    // Partial frames need a kept frame. Without one the records serve to tell whether anything
    // changed, so text is not measured and opaque insides are left empty.
    const bool exact = KeepsFrame();
    for (uint32_t at = 0; at < _order.size(); ++at) {
        const DrawList::Command& cmd = commands[_order[at]];
        SDL_Rect clip;
        if (!ItemClip(list, cmd.clip, width, height, &clip)) continue;
        ItemRecord r;
        Hasher h;
        // The kind goes in first, so that two kinds with equal field bytes do not hash alike; the
        // clip follows, since it alters what shows.
        h.Add(static_cast<uint8_t>(cmd.kind));
        h.Add(clip);
        bool visible = false;
        switch (cmd.kind) {
            case DrawList::Kind::Picture: {
                const PictureItem& item = list.PictureAt(cmd.index);
                if (!item.picture || item.picture->IsEmpty() || !PictureVisible(item, clip)) break;
                const Affine2& m = item.transform;
                Vec2 size = item.picture->Size();
                // Under rotation or mirroring any corner can be the outermost, so the box is taken
                // over all four.
                Vec2 c[4] = {m.Apply({0, 0}), m.Apply({size.x, 0}), m.Apply({size.x, size.y}),
                             m.Apply({0, size.y})};
                float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
                for (const Vec2& p : c) {
                    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
                }
                // A raster carries a pixel of room around the ink and is placed to the nearest pixel.
                visible = PixelBounds(x0, y0, x1, y1, 3, clip, &r.bounds);
                if (!exact || !OpaqueBounds(item, clip, &r.opaque)) r.opaque = {};
                h.Add(item.picture->Identity());
                for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty, item.fill}) h.Add(v);
                h.Add(item.tint);
                h.Add(item.fillMethod);
                // The hash holds the picture's identity, not its content. The watch tells later
                // whether that picture still exists, without which a new picture under the same
                // identity would pass for the old one.
                r.watch = item.picture->Watch();
                r.watched = true;
                break;
            }
            case DrawList::Kind::Polyline: {
                const DrawList::Polyline& line = list.PolylineAt(cmd.index);
                auto points = list.PointsOf(line);
                if (points.empty() || !(line.width > 0) || !Finite(line.width) || line.color.a <= 0) break;
                float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
                for (const Vec2& p : points) {
                    // Points that are not finite are left out of the box, though their bytes still
                    // enter the hash.
                    if (!Finite(p.x) || !Finite(p.y)) continue;
                    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
                    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
                }
                // Half the stroke plus a pixel for smoothing; PixelBounds adds 2 more. A line of
                // width 4 through x 100 marks 95 to 105.
                float half = line.width * 0.5f + 1;
                visible = PixelBounds(x0 - half, y0 - half, x1 + half, y1 + half, 2, clip, &r.bounds);
                // These are the points as given, before thinning, so a move too small to see still
                // counts as a change.
                h.Bytes(points.data(), points.size() * sizeof(Vec2));
                h.Add(line.width);
                h.Add(line.color);
                break;
            }
            case DrawList::Kind::Circle: {
                const DrawList::Circle& c = list.CircleAt(cmd.index);
                if (!Drawable(c)) break;
                float rad = c.radius + 1;
                visible = PixelBounds(c.center.x - rad, c.center.y - rad, c.center.x + rad, c.center.y + rad,
                                      2, clip, &r.bounds);
                for (float v : {c.center.x, c.center.y, c.radius}) h.Add(v);
                h.Add(c.color);
                break;
            }
            case DrawList::Kind::Rect: {
                const DrawList::Rect& rc = list.RectAt(cmd.index);
                if (!Drawable(rc)) break;
                visible = PixelBounds(rc.rect.x, rc.rect.y, rc.rect.x + rc.rect.w, rc.rect.y + rc.rect.h, 1,
                                      clip, &r.bounds);
                if (rc.color.a >= 1 && exact) {  // a pixel inside its rounded edges is the colour itself
                    // One pixel is taken off each side after rounding inwards. From x 10.3 with
                    // width 20, ceil gives 11 and x0 is 12; floor of 30.3 gives 30 and x1 is 29,
                    // so pixels 12 to 28 count as opaque.
                    int x0 = static_cast<int>(std::ceil(rc.rect.x)) + 1,
                        y0 = static_cast<int>(std::ceil(rc.rect.y)) + 1;
                    int x1 = static_cast<int>(std::floor(rc.rect.x + rc.rect.w)) - 1;
                    int y1 = static_cast<int>(std::floor(rc.rect.y + rc.rect.h)) - 1;
                    SDL_Rect inner{x0, y0, x1 - x0, y1 - y0};
                    if (inner.w <= 0 || inner.h <= 0 || !SDL_IntersectRect(&inner, &clip, &r.opaque))
                        r.opaque = {};
                }
                for (float v : {rc.rect.x, rc.rect.y, rc.rect.w, rc.rect.h}) h.Add(v);
                h.Add(rc.color);
                break;
            }
            case DrawList::Kind::Text: {
                const TextItem& t = list.TextAt(cmd.index);
                if (!Drawable(t)) break;
                // This `at` hides the loop counter within the case; r.order below takes the
                // counter again.
                SDL_Rect at = clip;
                visible = !exact || (TextBounds(t, &at) && SDL_IntersectRect(&at, &clip, &r.bounds));
                if (!exact) r.bounds = clip;
                h.Bytes(t.text.data(), t.text.size());
                for (float v : {t.sizePx, t.position.x, t.position.y}) h.Add(v);
                h.Add(t.color);
                h.Add(t.align);
                h.Add(t.valign);
                h.Add(t.bold);
                break;
            }
        }
        // An item that shows nothing leaves no record, so changes to it do not cause a redraw.
        if (!visible) continue;
        r.hash = h.h;
        r.order = at;
        out.push_back(std::move(r));
    }
}

// Fills `parts` with disjoint rects to repaint. True with no parts means the frames look the same;
// false means the whole frame should be drawn, and `parts` is then not to be used.
bool Compositor::ChangedParts(int width, int height, std::vector<SDL_Rect>& parts) {
    parts.clear();
    // Items are matched in drawing order. Every item without a match marks its pixels changed; the matched
    // ones are the same items drawn in the same order relative to each other, so outside the marked pixels
    // the frame comes out as it was.
    // A picture that no longer exists may share its identity with a new one: it never matches.
    auto gone = [](const ItemRecord& r) { return r.watched && r.watch.expired(); };
    // Counts of records not yet walked past, by hash, so that equal items pair off one to one.
    // Gone pictures are left out here, which is why markOld does not subtract them.
    std::unordered_map<uint64_t, int> oldLeft, newLeft;
    for (const ItemRecord& r : _previous)
        if (!gone(r)) ++oldLeft[r.hash];
    for (const ItemRecord& r : _current) ++newLeft[r.hash];
    std::vector<SDL_Rect> marks;
    // A change wholly under the opaque pixels of an item that stayed, drawn after it in both frames, shows
    // nowhere (a menu pulsing beneath a panel).
    struct Cover {
        size_t previous, current;
        SDL_Rect opaque;
    };
    std::vector<Cover> covers;
    // Looks for a cover drawn strictly later than the record at `at`. Positions differ between the
    // two frames, hence the flag that says which list `at` belongs to.
    auto hidden = [&](const SDL_Rect& bounds, size_t at, bool inPrevious) {
        for (const Cover& c : covers)
            if ((inPrevious ? c.previous : c.current) > at && Contains(c.opaque, bounds)) return true;
        return false;
    };
    // Runs parallel to `marks`: entry k tells where marks[k] came from, so the two must be pushed
    // together.
    std::vector<std::pair<size_t, bool>> marked;  // record index, from the previous frame
    size_t i = 0, j = 0;
    auto markOld = [&] {
        marked.push_back({i, true});
        marks.push_back(_previous[i].bounds);
        if (!gone(_previous[i])) --oldLeft[_previous[i].hash];
        ++i;
    };
    auto markNew = [&] {
        marked.push_back({j, false});
        marks.push_back(_current[j].bounds);
        --newLeft[_current[j].hash];
        ++j;
    };
    // Walks both lists in step. Going from A B C to A C, A matches, B is not awaited in the new
    // list and is marked, then C matches: only B's pixels are repainted. Each round advances at
    // least one side, so the walk ends.
    while (i < _previous.size() || j < _current.size()) {
        if (i < _previous.size() && gone(_previous[i])) {
            markOld();
            continue;
        }
        if (i < _previous.size() && j < _current.size() && _previous[i].hash == _current[j].hash &&
            std::memcmp(&_previous[i].bounds, &_current[j].bounds, sizeof(SDL_Rect)) == 0) {
            if (_current[j].opaque.w > 0) covers.push_back({i, j, _current[j].opaque});
            --oldLeft[_previous[i].hash];
            --newLeft[_current[j].hash];
            ++i, ++j;
            continue;
        }
        bool oldStays = i < _previous.size() && newLeft[_previous[i].hash] > 0;
        bool newWas = j < _current.size() && oldLeft[_current[j].hash] > 0;
        if (i < _previous.size() && !oldStays) {
            markOld();
        } else if (j < _current.size() && !newWas) {
            markNew();
        } else {  // moved in the order: both sides change
            // From A B to B A, old A and new B are marked here; then neither old B nor new A has a
            // partner left, and both are marked as well.
            if (i < _previous.size()) markOld();
            if (j < _current.size()) markNew();
        }
    }
    // Overlapping marks are merged until the parts are disjoint; too many, or too large, and the whole frame
    // is cheaper drawn at once.
    constexpr size_t kMaxParts = 24;
    // Runs after the walk because a cover lies later in the order than what it hides, so the list
    // of covers must be complete first.
    for (size_t k = 0; k < marks.size(); ++k) {
        if (hidden(marks[k], marked[k].first, marked[k].second)) continue;
        SDL_Rect part = marks[k];
        bool merged = true;
        while (merged) {
            merged = false;
            for (size_t n = 0; n < parts.size(); ++n)
                if (Meets(parts[n], part)) {
                    // The grown part may now touch parts it missed before, so the search starts
                    // over. With parts 0..10 and 20..30, a mark 8..22 first becomes 0..22, which
                    // then meets the second and ends as 0..30.
                    part = Union(parts[n], part);
                    parts.erase(parts.begin() + static_cast<long>(n));
                    merged = true;
                    break;
                }
        }
        parts.push_back(part);
        if (parts.size() > kMaxParts) return false;
    }
    double area = 0;
    for (const SDL_Rect& p : parts) area += double(p.w) * p.h;
    // The parts are disjoint, so the sum counts no pixel twice. For a 1000x500 frame up to 300000
    // changed pixels are repainted in parts.
    return area <= 0.6 * double(width) * height;
}

// Draws the list once into an image of its own, without a layer or partial drawing, and returns an
// empty Image on failure. The records of the main frame are left alone; _order is overwritten, but
// Render sorts again before using it.
Image Compositor::RenderOffscreen(const DrawList& list, int width, int height, Color clear,
                                  std::string* error) {
    if (!ValidFrameSize(width, height, error)) return {};
    if (!BeginOffscreen(width, height, clear, error)) return {};
    ResetGeometryState();
    size_t drawnInFrame = _stats.itemsDrawn;
    SortItems(list);
    DrawItems(list, width, height);
    _stats.itemsDrawn = drawnInFrame;  // the counter describes the main frame
    Image image = EndOffscreen(error);
    // The clip and last draw remembered here belong to the offscreen pass and must not carry over.
    ResetGeometryState();
    _stats.cachedRasters = CachedCount();
    _stats.cachedBytes = CachedBytes();
    return image;
}

Vec2 Compositor::MeasureText(const TextItem& text) {
    TextBlock block = _text.Measure(text.text, std::max(text.sizePx, 0.0f), text.bold);
    return {block.width, block.height};
}

// Forgets the remembered clip and last draw and drops any pending mesh, so it must run before
// drawing starts on a target and not in mid-run. DrawRect relies on the blend mode set here.
void Compositor::ResetGeometryState() {
    _geometryClipSet = false;
    _noted = false;
    _mesh.Clear();
    SDL_SetRenderDrawBlendMode(GeometryRenderer(), SDL_BLENDMODE_BLEND);
}

void Compositor::SetGeometryClip(const SDL_Rect& clip) {
    // Skipping the call is right only while clip changes on this renderer go through here or are
    // followed by ResetGeometryState.
    if (_geometryClipSet && SameRect(clip, _geometryClip)) return;
    SDL_RenderSetClipRect(GeometryRenderer(), &clip);
    _geometryClip = clip;
    _geometryClipSet = true;
}

// Call after SetGeometryClip, whose clip it compares. A new batch begins when texture, blend mode
// or clip changes. Textures A, A, none, A under one clip and blend mode count 3 batches and 2
// binds, because the untextured draw makes the last A a fresh bind.
void Compositor::NoteDraw(const void* texture, SDL_BlendMode blend) {
    if (!_countsDraws) return;
    const bool sameClip = _noted && SameRect(_notedClip, _geometryClip);
    if (texture && (!_noted || texture != _notedTexture)) ++_stats.textureBinds;
    if (!_noted || texture != _notedTexture || blend != _notedBlend || !sameClip) ++_stats.drawBatches;
    _notedTexture = texture;
    _notedBlend = blend;
    _notedClip = _geometryClip;
    _noted = true;
}

void Compositor::FlushMesh() {
    if (_mesh.indices.empty()) return;
    // The whole mesh shares one clip, which DrawItems ensures by flushing when the clip changes.
    SetGeometryClip(_meshClip);
    NoteDraw(nullptr, SDL_BLENDMODE_BLEND);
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
    // `bounds` is already cut to the clip, so the buffer is no larger than the visible piece. Its
    // pixel 0,0 is the frame's bounds.x, bounds.y: with bounds.x 40, a point at x 52 lands at 12.
    _scratch.Reset(bounds.w, bounds.h);
    RasterisePolyline(points, width, color, {static_cast<float>(bounds.x), static_cast<float>(bounds.y)},
                      _scratch);
    DrawPixels(_scratch, bounds.x, bounds.y, clip);
}

// Adds triangles to the mesh; they are drawn at the next FlushMesh.
void Compositor::DrawCircle(Vec2 center, float radius, Color color, const SDL_Rect& clip) {
    _meshClip = clip;
    TessellateCircle(center, radius, ToSdlColor(color), _mesh);
}

void Compositor::DrawRect(const SDL_FRect& rect, SDL_Color color, const SDL_Rect& clip) {
    // Drawn at once, so the caller must have flushed the mesh or earlier lines would end up on
    // top.
    SetGeometryClip(clip);
    SDL_Renderer* geometry = GeometryRenderer();
    SDL_SetRenderDrawColor(geometry, color.r, color.g, color.b, color.a);
    NoteDraw(nullptr, SDL_BLENDMODE_BLEND);
    SDL_RenderFillRectF(geometry, &rect);
}

// Expects a picture that is not null. RecordItems and DrawItems share this test, so both agree on
// which pictures are in view.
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

// Texts with equal keys share a raster. Size is kept in quarter pixels: 12.3 becomes 49, drawn as
// 12.25. Alpha is reduced to whether it is below 255, so a fading text keeps one key over its
// translucent steps.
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

// `most` limits the pictures for which PreparePicture reports true, not the items looked at; other
// items cost nothing from the budget.
int Compositor::Prepare(std::span<const PictureItem> items, int most) {
    int made = 0;
    for (const PictureItem& item : items) {
        if (made >= most) break;
        if (item.picture && !item.picture->IsEmpty() && PreparePicture(item)) ++made;
    }
    return made;
}

// Counts a raster, and counts it again as a repeat when the same living picture had one before. An
// expired entry under that identity belongs to a gone picture, so it is renewed instead.
void Compositor::CountPictureRaster(const Picture& picture) {
    ++_stats.pictureRasterisations;
    auto [it, fresh] = _rasterised.try_emplace(picture.Identity(), picture.Watch());
    if (!fresh && !it->second.expired()) {
        ++_stats.pictureRerasterisations;
        return;
    }
    it->second = picture.Watch();  // a new picture where a gone one was
    // Past 8192 entries the expired ones are removed; living ones stay, so the map can remain
    // larger.
    if (_rasterised.size() > 8192)
        for (auto at = _rasterised.begin(); at != _rasterised.end();)
            at = at->second.expired() ? _rasterised.erase(at) : std::next(at);
}

// Draws from the key alone, so equal keys give equal pixels. The pixels are left in _scratch,
// which translucent lines use too, so they must be taken before the next raster.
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
    // The aligned corner is rounded before the whole-pixel ink offset is added, so the raster sits
    // on whole pixels. Centred at x 100 with width 41 and offset -2: 79.5 rounds to 80, giving 78.
    return {static_cast<int>(std::lround(x)) + p.offsetX, static_cast<int>(std::lround(y)) + p.offsetY};
}

// Draws positions `from` up to `to` of _order, cut to `part` when given. SortItems must have run
// for this same list.
bool Compositor::DrawItems(const DrawList& list, int width, int height, const SDL_Rect* part, size_t from,
                           size_t to) {
    const auto& commands = list.Commands();
    size_t drawn = 0;
    to = std::min(to, _order.size());
    for (size_t at = from; at < to; ++at) {
        uint32_t index = _order[at];
        const DrawList::Command& cmd = commands[index];
        SDL_Rect clip;
        if (!ItemClip(list, cmd.clip, width, height, &clip)) continue;
        if (part && !SDL_IntersectRect(&clip, part, &clip)) continue;
        // Runs of lines and circles under one clip may be batched into one mesh; anything else ends a run.
        bool mayBatch = cmd.kind == DrawList::Kind::Circle || cmd.kind == DrawList::Kind::Polyline;
        // Also ends a run when the clip changes, as a mesh is drawn under one clip. With an empty
        // mesh this does nothing.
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
                // No finite point was found, and the infinities must not reach the conversions to
                // int.
                if (!(x0 <= x1)) break;
                // The limits of 1e9 fit an int, while converting a larger float would be
                // undefined. This box must stay within the one RecordItems notes, which is 2
                // pixels wider, or a partial frame would leave old pixels behind.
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
                if (!Drawable(c) ||
                    !BoundsMeet(c.center.x - r, c.center.y - r, c.center.x + r, c.center.y + r, clip))
                    break;
                ++drawn;
                DrawCircle(c.center, c.radius, c.color, clip);
                break;
            }
            case DrawList::Kind::Rect: {
                const DrawList::Rect& r = list.RectAt(cmd.index);
                if (!Drawable(r)) break;
                if (!BoundsMeet(r.rect.x, r.rect.y, r.rect.x + r.rect.w, r.rect.y + r.rect.h, clip)) break;
                ++drawn;
                DrawRect({r.rect.x, r.rect.y, r.rect.w, r.rect.h}, ToSdlColor(r.color), clip);
                break;
            }
            case DrawList::Kind::Text: {
                const TextItem& t = list.TextAt(cmd.index);
                if (!Drawable(t)) break;
                if (DrawTextBlock(t, clip)) ++drawn;
                break;
            }
        }
    }
    // The last run has no later item to end it, and ResetGeometryState would drop it.
    FlushMesh();
    // A pass over one part or after a layer sees just some of the items, so it leaves the counter
    // to its caller.
    if (!part && from == 0) _stats.itemsDrawn = drawn;
    return true;
}

}  // namespace snoot::internal
