/*
 * Implements pictures as handles to a block of shared data, with builders for the shapes they
 * hold. Vector and FromImage fill a block completely before putting it in the handle, and nothing
 * here changes it afterwards. A handle without a block is valid: its accessors answer with zero
 * sizes, no shapes and an empty image.
 */
#include <snoot/picture.h>

namespace snoot {

struct Picture::Data {
    Vec2 size, pivot;
    std::vector<Shape> shapes;
    Image image;
    // Tells which of `shapes` and `image` was filled; the other stays empty.
    bool isImage = false;
};

namespace {
// The accessors return references, so a picture without data needs objects that outlive the call.
const std::vector<Shape> kNoShapes;
const Image kNoImage;
}  // namespace

Shape Shape::Rect(Vec2 at, Vec2 size) {
    Shape s;
    s.kind = ShapeKind::Rect;
    s.at = at;
    s.size = size;
    return s;
}

Shape Shape::RoundedRect(Vec2 at, Vec2 size, float cornerRadius) {
    Shape s = Rect(at, size);
    s.kind = ShapeKind::RoundedRect;
    s.cornerRadius = cornerRadius;
    return s;
}

Shape Shape::Circle(Vec2 center, float radius) {
    Shape s;
    s.kind = ShapeKind::Circle;
    s.center = center;
    // Stored as an ellipse with equal radii: a radius of 5 becomes {5, 5}.
    s.radii = {radius, radius};
    return s;
}

Shape Shape::Ellipse(Vec2 center, Vec2 radii) {
    Shape s;
    s.kind = ShapeKind::Ellipse;
    s.center = center;
    s.radii = radii;
    return s;
}

Shape Shape::Polygon(std::vector<Vec2> points) {
    Shape s;
    s.kind = ShapeKind::Polygon;
    s.points = std::move(points);
    return s;
}

Shape Shape::Polyline(std::vector<Vec2> points) {
    Shape s;
    s.kind = ShapeKind::Polyline;
    s.points = std::move(points);
    return s;
}

Shape Shape::Path(std::vector<PathCommand> commands) {
    Shape s;
    s.kind = ShapeKind::Path;
    s.commands = std::move(commands);
    return s;
}

Picture Picture::Vector(Vec2 size, Vec2 pivot, std::vector<Shape> shapes) {
    Picture p;
    auto data = std::make_shared<Data>();
    data->size = size;
    data->pivot = pivot;
    data->shapes = std::move(shapes);
    p._data = std::move(data);
    return p;
}

Picture Picture::FromImage(Image image, Vec2 size, Vec2 pivot) {
    Picture p;
    auto data = std::make_shared<Data>();
    data->size = size;
    data->pivot = pivot;
    data->image = std::move(image);
    data->isImage = true;
    p._data = std::move(data);
    return p;
}

Picture Picture::FromImage(Image image) {
    // The size is read before the image is moved from. A 64x32 image gets size (64, 32) and pivot
    // (32, 16).
    Vec2 size{static_cast<float>(image.width), static_cast<float>(image.height)};
    return FromImage(std::move(image), size, size * 0.5f);
}

bool Picture::IsImage() const {
    return _data && _data->isImage;
}
Vec2 Picture::Size() const {
    return _data ? _data->size : Vec2{};
}
Vec2 Picture::Pivot() const {
    return _data ? _data->pivot : Vec2{};
}
const std::vector<Shape>& Picture::Shapes() const {
    return _data ? _data->shapes : kNoShapes;
}
const Image& Picture::GetImage() const {
    return _data ? _data->image : kNoImage;
}

}  // namespace snoot
