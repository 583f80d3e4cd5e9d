#include "render/tessellate.h"

#include <algorithm>
#include <cmath>

namespace snoot::internal {

namespace {

constexpr float kFringe = 0.5f;      // half the width of the fading edge, in pixels
constexpr float kChordError = 0.2f;  // how far an arc's chords may stray from the true circle, in pixels

struct Edge {
    float core, outer;  // distances from the centre line
    SDL_Color coreColor, fringeColor;
};

// A line thinner than a pixel keeps a zero-width core and fades its alpha instead.
Edge MakeEdge(float halfWidth, SDL_Color color) {
    Edge e;
    e.coreColor = color;
    if (halfWidth >= kFringe) {
        e.core = halfWidth - kFringe;
        e.outer = halfWidth + kFringe;
    } else {
        e.core = 0;
        e.outer = halfWidth + kFringe;
        e.coreColor.a = static_cast<Uint8>(std::lround(color.a * std::clamp(halfWidth * 2, 0.0f, 1.0f)));
    }
    e.fringeColor = color;
    e.fringeColor.a = 0;
    return e;
}

int AddVertex(Mesh& mesh, Vec2 p, SDL_Color c) {
    mesh.vertices.push_back({{p.x, p.y}, c, {0, 0}});
    return static_cast<int>(mesh.vertices.size()) - 1;
}

void AddTriangle(Mesh& mesh, int a, int b, int c) {
    mesh.indices.push_back(a);
    mesh.indices.push_back(b);
    mesh.indices.push_back(c);
}

void AddQuad(Mesh& mesh, int a, int b, int c, int d) {  // a-b-c-d around the quad
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

Vec2 Rotate(Vec2 v, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

int ArcSteps(float angle, float radius) {
    float r = std::max(radius, 1.0f);
    float step = 2.0f * std::acos(std::max(0.0f, 1.0f - kChordError / r));
    step = std::max(step, 0.05f);
    return std::max(1, static_cast<int>(std::ceil(std::fabs(angle) / step)));
}

// A pie slice about `center` from direction `from` turning by `angle`, with a fading rim.
void AddWedge(Mesh& mesh, Vec2 center, Vec2 from, float angle, const Edge& e) {
    int steps = ArcSteps(angle, e.outer);
    int c = AddVertex(mesh, center, e.coreColor);
    int prevCore = -1, prevOuter = -1;
    for (int i = 0; i <= steps; ++i) {
        Vec2 u = Rotate(from, angle * i / steps);
        int core = AddVertex(mesh, center + u * e.core, e.coreColor);
        int outer = AddVertex(mesh, center + u * e.outer, e.fringeColor);
        if (i > 0) {
            if (e.core > 0) AddTriangle(mesh, c, prevCore, core);
            AddQuad(mesh, prevCore, prevOuter, outer, core);
        }
        prevCore = core;
        prevOuter = outer;
    }
}

// Each segment reaches half a pixel past its ends: neighbouring pieces overlap instead of meeting at an edge,
// which a rasteriser that snaps vertices (SDL's software one does) would otherwise crack open.
constexpr float kOverlap = 0.5f;

void AddSegment(Mesh& mesh, Vec2 a, Vec2 b, Vec2 n, const Edge& e) {
    Vec2 along{n.y, -n.x};
    a -= along * kOverlap;
    b += along * kOverlap;
    int aLo = AddVertex(mesh, a - n * e.outer, e.fringeColor);
    int aL = AddVertex(mesh, a - n * e.core, e.coreColor);
    int aR = AddVertex(mesh, a + n * e.core, e.coreColor);
    int aHi = AddVertex(mesh, a + n * e.outer, e.fringeColor);
    int bLo = AddVertex(mesh, b - n * e.outer, e.fringeColor);
    int bL = AddVertex(mesh, b - n * e.core, e.coreColor);
    int bR = AddVertex(mesh, b + n * e.core, e.coreColor);
    int bHi = AddVertex(mesh, b + n * e.outer, e.fringeColor);
    AddQuad(mesh, aLo, bLo, bL, aL);
    if (e.core > 0) AddQuad(mesh, aL, bL, bR, aR);
    AddQuad(mesh, aR, bR, bHi, aHi);
}

bool Finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

SDL_Color ToSdlColor(Color c) {
    auto byte = [](float v) {  // NaN counts as 0
        return static_cast<Uint8>(v > 0 ? std::lround(std::min(v, 1.0f) * 255.0f) : 0);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void SimplifyPolyline(std::span<const Vec2> points, float tolerance, std::vector<Vec2>& out) {
    out.clear();
    for (const Vec2& p : points)
        if (Finite(p) && (out.empty() || !(out.back() == p))) out.push_back(p);
    if (out.size() < 3) return;
    std::vector<char> keep(out.size(), 0);
    keep.back() = 1;
    // Thinned in runs of at most kRun points, whose ends are kept: the worst case stays linear in the count.
    constexpr size_t kRun = 256;
    std::vector<std::pair<size_t, size_t>> stack;
    for (size_t first = 0; first + 1 < out.size(); first += kRun) {
        keep[first] = 1;
        stack.push_back({first, std::min(first + kRun, out.size() - 1)});
    }
    float tol2 = tolerance * tolerance;
    while (!stack.empty()) {
        auto [first, last] = stack.back();
        stack.pop_back();
        Vec2 a = out[first], ab = out[last] - a;
        float len2 = ab.SqrLength();
        float worst = -1;
        size_t worstAt = first;
        for (size_t i = first + 1; i < last; ++i) {
            Vec2 ap = out[i] - a;
            float d2;
            if (len2 < 1e-12f) {
                d2 = ap.SqrLength();
            } else {
                // Distance to the segment (not the infinite line), so a trail that doubles back keeps its
                // tip.
                float t = Clamp01(Vec2::Dot(ap, ab) / len2);
                d2 = (ap - ab * t).SqrLength();
            }
            if (d2 > worst) {
                worst = d2;
                worstAt = i;
            }
        }
        if (worst > tol2) {
            keep[worstAt] = 1;
            stack.push_back({first, worstAt});
            stack.push_back({worstAt, last});
        }
    }
    size_t n = 0;
    for (size_t i = 0; i < out.size(); ++i)
        if (keep[i]) out[n++] = out[i];
    out.resize(n);
}

void TessellatePolyline(std::span<const Vec2> points, float width, SDL_Color color, Mesh& mesh) {
    if (!(width > 0) || !std::isfinite(width) || points.empty()) return;
    Edge e = MakeEdge(width * 0.5f, color);

    // Walk the distinct points; remember the previous direction for the join at each corner.
    size_t i = 0;
    while (i < points.size() && !Finite(points[i])) ++i;
    if (i == points.size()) return;
    Vec2 start = points[i], a = start;
    Vec2 firstDir, prevDir;
    bool haveSegment = false;
    for (++i; i < points.size(); ++i) {
        Vec2 b = points[i];
        if (!Finite(b)) continue;
        Vec2 delta = b - a;
        float len = delta.Length();
        if (len < 1e-3f) continue;
        Vec2 dir = delta / len;
        Vec2 n{-dir.y, dir.x};
        if (!haveSegment) {
            firstDir = dir;
            haveSegment = true;
        } else {
            float cross = prevDir.x * dir.y - prevDir.y * dir.x;
            float turn = std::atan2(cross, Vec2::Dot(prevDir, dir));
            if (std::fabs(turn) > 1e-3f) {
                // The gap opens on the side away from the turn; a round join fills it.
                Vec2 prevN{-prevDir.y, prevDir.x};
                AddWedge(mesh, a, cross > 0 ? -prevN : prevN, turn, e);
            }
        }
        AddSegment(mesh, a, b, n, e);
        prevDir = dir;
        a = b;
    }
    if (!haveSegment) {  // every point the same: round caps of a zero-length line make a dot
        AddWedge(mesh, start, {1, 0}, 2 * kPi, e);
        return;
    }
    AddWedge(mesh, start, {-firstDir.y, firstDir.x}, kPi, e);  // start cap, round the back
    AddWedge(mesh, a, {prevDir.y, -prevDir.x}, kPi, e);        // end cap, round the front
}

void TessellateCircle(Vec2 center, float radius, SDL_Color color, Mesh& mesh) {
    if (!(radius > 0) || !std::isfinite(radius) || !Finite(center)) return;
    AddWedge(mesh, center, {1, 0}, 2 * kPi, MakeEdge(radius, color));
}

}  // namespace snoot::internal
