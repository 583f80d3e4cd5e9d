/*
 * Collects a frame's drawing as typed arrays plus one command list. Each Add call stores its
 * payload in the array for its kind, then Push records the kind, clip, sort key and payload index,
 * so drawing reaches payloads through the commands. A clip has to be added before the items that
 * name it, because Push checks the id against the clips present at that moment. The Affine2
 * builders at the top are independent of the list.
 */
#include <snoot/draw_list.h>

#include <cmath>

namespace snoot {

Affine2 Affine2::Rotation(float degrees) {
    // Screen y points down, so a visually counter-clockwise turn has the opposite sign of the usual matrix.
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {c, -s, s, c, 0, 0};
}

Affine2 Affine2::Placement(Vec2 position, float rotationDeg, Vec2 scale, Vec2 pivot, bool flipX, bool flipY) {
    Vec2 s{flipX ? -scale.x : scale.x, flipY ? -scale.y : scale.y};
    // Read from right to left: the pivot goes to the origin, then come scale and flip, then the
    // turn, then the move. The pivot therefore lands on `position`, and flips mirror about it.
    return Translation(position) * Rotation(rotationDeg) * Scale(s) * Translation(-pivot);
}

void DrawList::Push(Kind kind, float sortKey, ClipId clip, size_t index) {
    if (std::isnan(sortKey)) sortKey = 0;  // NaN would break the ordering the renderer sorts by
    // With two clips added, ids 0 and 1 pass and 2 becomes kNoClip, so a command never refers to a
    // clip that does not exist.
    if (clip < kNoClip || clip >= static_cast<ClipId>(_clips.size())) clip = kNoClip;
    _commands.push_back({kind, clip, sortKey, static_cast<uint32_t>(index)});
}

DrawList::ClipId DrawList::AddClip(RectPx rect) {
    _clips.push_back(rect);
    return static_cast<ClipId>(_clips.size() - 1);
}

void DrawList::AddPicture(const PictureItem& item, float sortKey, ClipId clip) {
    _pictures.push_back(item);
    Push(Kind::Picture, sortKey, clip, _pictures.size() - 1);
}

void DrawList::AddPolyline(std::span<const Vec2> points, float width, Color color, float sortKey,
                           ClipId clip) {
    Polyline line;
    // All polylines share _points: a line of 4 points added after one of 3 gets first 3 and count
    // 4.
    line.first = static_cast<uint32_t>(_points.size());
    line.count = static_cast<uint32_t>(points.size());
    line.width = width;
    line.color = color;
    _points.insert(_points.end(), points.begin(), points.end());
    _polylines.push_back(line);
    Push(Kind::Polyline, sortKey, clip, _polylines.size() - 1);
}

void DrawList::AddCircle(Vec2 center, float radius, Color color, float sortKey, ClipId clip) {
    _circles.push_back({center, radius, color});
    Push(Kind::Circle, sortKey, clip, _circles.size() - 1);
}

void DrawList::AddRect(RectPx rect, Color color, float sortKey, ClipId clip) {
    _rects.push_back({rect, color});
    Push(Kind::Rect, sortKey, clip, _rects.size() - 1);
}

void DrawList::AddText(const TextItem& item, float sortKey, ClipId clip) {
    // After a Clear, _texts may be longer than _textsUsed; slots from that count on are stale and
    // get refilled.
    if (_textsUsed == _texts.size()) {
        _texts.push_back(item);
    } else {
        TextItem& slot = _texts[_textsUsed];
        slot.text.assign(item.text);  // keeps the slot's string capacity
        slot.sizePx = item.sizePx;
        slot.color = item.color;
        slot.position = item.position;
        slot.align = item.align;
        slot.valign = item.valign;
        slot.bold = item.bold;
    }
    Push(Kind::Text, sortKey, clip, _textsUsed++);
}

void DrawList::Clear() {
    _commands.clear();
    _clips.clear();
    _pictures.clear();
    _polylines.clear();
    _points.clear();
    _circles.clear();
    _rects.clear();
    _textsUsed = 0;
}

}  // namespace snoot
