// Picture: a piece of art with a declared size and pivot in picture units (the author's units: metres for
// world art, pixels for UI art; x right, y down, the box spans (0,0)-(size)). It is either vector shapes,
// drawn in order, or a PNG image stretched over the box.
//
// Pictures are immutable values; copies share their content (and the rasters a renderer caches for it).
// The file format is described in content/art/README.md. Parsing is strict: every error names the file
// (`where`) and the member path, e.g. "content/art/crate.json: shapes[3].fill: expected a colour ...".
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <snoot/image.h>
#include <snoot/math.h>
#include <nlohmann/json_fwd.hpp>

namespace snoot {

enum class ShapeKind : uint8_t { Rect, RoundedRect, Circle, Ellipse, Polygon, Path, Polyline };
enum class LineJoin : uint8_t { Round, Miter, Bevel };
enum class LineCap : uint8_t { Round, Butt, Square };

struct GradientStop {
    float offset = 0;  // 0..1 along the gradient line
    Color color;
};

// A linear gradient fill between two points in picture units.
struct LinearGradient {
    Vec2 from, to;
    std::vector<GradientStop> stops;  // at least two, offsets non-decreasing
};

struct PathCommand {
    enum class Op : uint8_t { Move, Line, Cubic, Close };
    Op op = Op::Move;
    Vec2 c1, c2;  // control points of a cubic
    Vec2 to;      // end point of move, line and cubic
};

// One shape. Only the fields of its kind are read; at least one of fill, gradient or stroke draws it.
struct Shape {
    ShapeKind kind = ShapeKind::Rect;
    Vec2 at, size;                      // rect, rounded rect: top-left corner and size
    float cornerRadius = 0;             // rounded rect (clamped to half the shorter side)
    Vec2 center, radii;                 // circle (radii.x == radii.y) and ellipse
    std::vector<Vec2> points;           // polygon (closed), polyline (open, stroke only)
    std::vector<PathCommand> commands;  // path; starts with a move
    std::optional<Color> fill;
    std::optional<LinearGradient> gradient;  // replaces fill
    std::optional<Color> stroke;
    float strokeWidth = 0;  // picture units
    LineJoin join = LineJoin::Round;
    LineCap cap = LineCap::Round;

    // Builders for art made in code.
    static Shape Rect(Vec2 at, Vec2 size);
    static Shape RoundedRect(Vec2 at, Vec2 size, float cornerRadius);
    static Shape Circle(Vec2 center, float radius);
    static Shape Ellipse(Vec2 center, Vec2 radii);
    static Shape Polygon(std::vector<Vec2> points);
    static Shape Polyline(std::vector<Vec2> points);
    static Shape Path(std::vector<PathCommand> commands);
    Shape& Fill(Color c) {
        fill = c;
        return *this;
    }
    Shape& Stroke(Color c, float width) {
        stroke = c;
        strokeWidth = width;
        return *this;
    }
    Shape& Gradient(LinearGradient g) {
        gradient = std::move(g);
        return *this;
    }
};

class Picture {
  public:
    Picture() = default;  // the empty picture: draws nothing
    static Picture Vector(Vec2 size, Vec2 pivot, std::vector<Shape> shapes);
    static Picture FromImage(Image image, Vec2 size, Vec2 pivot);
    // An image picture one unit per pixel, pivot at the centre.
    static Picture FromImage(Image image);

    bool IsEmpty() const { return !_data; }
    bool IsImage() const;
    Vec2 Size() const;
    Vec2 Pivot() const;
    const std::vector<Shape>& Shapes() const;  // empty for an image picture
    const Image& GetImage() const;             // empty for a vector picture

    // Identity shared by every copy of this picture; renderers key their caches on it and watch it to drop
    // the rasters of pictures that no longer exist.
    const void* Identity() const { return _data.get(); }
    std::weak_ptr<const void> Watch() const { return _data; }

  private:
    struct Data;
    std::shared_ptr<const Data> _data;
};

// "#RRGGBB" or "#RRGGBBAA" (hex digits in either case). Returns false for anything else.
bool ParseHexColor(const std::string& text, Color* out);

// Parses a picture description. Image members ("image": "crate.png") are read from inside `imageFolder`;
// without a folder they are an error. On failure returns nothing and sets `error`.
std::optional<Picture> ParsePicture(const nlohmann::json& json, const std::string& where, std::string* error,
                                    const std::filesystem::path& imageFolder = {});

// Loads a picture file: a .png file becomes an image picture (one unit per pixel, pivot at the centre),
// anything else is read as a JSON picture description whose images live in the same folder.
std::optional<Picture> LoadPicture(const std::filesystem::path& path, std::string* error);

}  // namespace snoot
