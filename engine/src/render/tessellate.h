// Triangle meshes for what is drawn fresh each frame: thick polylines with round joins and caps, and filled
// circles. Edges get a one-pixel fringe that fades to transparent, which anti-aliases them on any SDL
// renderer. Overlapping pieces (a line crossing itself, the inner side of a join) are covered twice, so the
// meshes are exact for opaque colours only.
#pragma once

#include <SDL2/SDL.h>

#include <span>
#include <vector>

#include <snoot/math.h>

namespace snoot::internal {

struct Mesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

SDL_Color ToSdlColor(Color c);

// Copies `points` into `out` without the points that lie within `tolerance` pixels of the line through their
// kept neighbours (Douglas-Peucker), and without non-finite points. A line drawn from the result is at most
// `tolerance` off the original, with far fewer joins to build on dense trails.
void SimplifyPolyline(std::span<const Vec2> points, float tolerance, std::vector<Vec2>& out);

// Appends a polyline of `width` pixels. Repeated points are skipped; a line of one distinct point is a dot.
void TessellatePolyline(std::span<const Vec2> points, float width, SDL_Color color, Mesh& mesh);
void TessellateCircle(Vec2 center, float radius, SDL_Color color, Mesh& mesh);

}  // namespace snoot::internal
