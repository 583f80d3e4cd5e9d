// The picture description format (content/art/README.md). Strict: an unknown member, a missing one or a value
// of the wrong kind is an error naming the file and the member path; nothing is guessed.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>

#include <snoot/outside_text.h>
#include <snoot/picture.h>
#include <nlohmann/json.hpp>

namespace snoot {

namespace {

// A picture file longer than this is refused unread; the largest drawn one is a few tens of kilobytes.
constexpr size_t kMaxPictureFileBytes = 8u << 20;

using Json = nlohmann::json;

// Thrown inside the parser only; ParsePicture turns it into the error text.
struct ParseError {
    // Holds the member path and the message, without the file: ParsePicture puts `where` in front
    // when it catches this.
    std::string text;
};

// An empty path stands for the top-level object, where the message goes out bare. Being noreturn,
// it lets Keyword end without a return value and lets Commands leave `numbers` unset after an
// unknown command.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw ParseError{path.empty() ? what : path + ": " + what};
}

// Together with Index this builds the place shown in an error: Index("shapes", 2) gives
// "shapes[2]", and Member of that with "fill" gives "shapes[2].fill". At the top level the path is
// empty and the name stands alone, with no leading dot.
std::string Member(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "." + name;
}
std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

float Number(const Json& j, const std::string& path) {
    if (!j.is_number()) Fail(path, "expected a number");
    double v = j.get<double>();
    if (!std::isfinite(v)) Fail(path, "expected a finite number");
    return static_cast<float>(v);
}

float Positive(const Json& j, const std::string& path) {
    float v = Number(j, path);
    // The test is on the narrowed float, so a tiny value such as 1e-60, which becomes 0 as a
    // float, is refused along with zero and negative numbers.
    if (!(v > 0)) Fail(path, "expected a number above 0");
    return v;
}

Vec2 Point(const Json& j, const std::string& path) {
    // The whole pair is checked first so that a wrong form is reported against the point itself;
    // Number then only has the finite check left to fail, and reports it against the single
    // coordinate.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        Fail(path, "expected a point [x, y]");
    return {Number(j[0], Index(path, 0)), Number(j[1], Index(path, 1))};
}

Vec2 PositiveSize(const Json& j, const std::string& path) {
    // Repeats the form check that Point makes, so that a malformed size is described as a size and
    // not as a point.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        Fail(path, "expected a size [width, height]");
    Vec2 v = Point(j, path);
    if (!(v.x > 0 && v.y > 0)) Fail(path, "expected a width and height above 0");
    return v;
}

std::vector<Vec2> Points(const Json& j, const std::string& path, size_t atLeast) {
    if (!j.is_array()) Fail(path, "expected an array of points [[x, y], ...]");
    // The minimum comes from the caller: 3 for a polygon, 2 for a polyline. It is checked before
    // any point is read, so a short array is reported ahead of a bad point in it.
    if (j.size() < atLeast) Fail(path, "expected at least " + std::to_string(atLeast) + " points");
    std::vector<Vec2> points;
    points.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) points.push_back(Point(j[i], Index(path, i)));
    return points;
}

Color ColorValue(const Json& j, const std::string& path) {
    Color c;
    // The string test must come first: asking the JSON library for a string from another kind of
    // value throws its own exception, which ParsePicture does not catch.
    if (!j.is_string() || !ParseHexColor(j.get<std::string>(), &c))
        Fail(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + JsonPrefix(j));
    return c;
}

// Returns a reference into the parsed document, so it is valid only as long as the document is.
// The error path names the object that lacks the member, and the message names the member. Callers
// check that they hold an object beforehand.
const Json& Require(const Json& object, const char* name, const std::string& path) {
    auto it = object.find(name);
    if (it == object.end()) Fail(path, std::string("missing member \"") + name + "\"");
    return *it;
}

// Stops at the first unknown member. The library's default object is sorted by key, so that is the
// first in alphabetical order, not in file order.
void OnlyMembers(const Json& object, const std::string& path, const std::set<std::string>& allowed) {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!allowed.count(it.key())) Fail(path, "unknown member \"" + it.key() + "\"");
}

LinearGradient GradientValue(const Json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "expected an object {\"from\", \"to\", \"stops\"}");
    OnlyMembers(j, path, {"from", "to", "stops"});
    LinearGradient g;
    g.from = Point(Require(j, "from", path), Member(path, "from"));
    g.to = Point(Require(j, "to", path), Member(path, "to"));
    // With both ends in one place the gradient would have no direction to run along. The
    // comparison is made after narrowing to float, so ends that differ only beyond float precision
    // count as equal.
    if (g.from == g.to) Fail(Member(path, "to"), "the gradient's ends must differ");
    const Json& stops = Require(j, "stops", path);
    std::string stopsPath = Member(path, "stops");
    if (!stops.is_array() || stops.size() < 2)
        Fail(stopsPath, "expected at least two stops [offset, colour]");
    for (size_t i = 0; i < stops.size(); ++i) {
        std::string sp = Index(stopsPath, i);
        const Json& s = stops[i];
        if (!s.is_array() || s.size() != 2) Fail(sp, "expected a stop [offset, colour]");
        // Braced initialisation evaluates left to right, so a stop with both a bad offset and a
        // bad colour is reported for its offset.
        GradientStop stop{Number(s[0], Index(sp, 0)), ColorValue(s[1], Index(sp, 1))};
        if (stop.offset < 0 || stop.offset > 1) Fail(Index(sp, 0), "expected an offset from 0 to 1");
        // Equal neighbours are allowed, which gives a hard colour edge: offsets 0, 0.5, 0.5, 1
        // pass, while 0, 0.6, 0.4 fails at the third stop. Nothing requires the first offset to be
        // 0 or the last to be 1.
        if (!g.stops.empty() && stop.offset < g.stops.back().offset)
            Fail(Index(sp, 0), "stop offsets must not decrease");
        g.stops.push_back(stop);
    }
    return g;
}

std::vector<PathCommand> Commands(const Json& j, const std::string& path) {
    if (!j.is_array() || j.empty()) Fail(path, "expected an array of commands [[\"move\", x, y], ...]");
    std::vector<PathCommand> commands;
    for (size_t i = 0; i < j.size(); ++i) {
        std::string cp = Index(path, i);
        const Json& c = j[i];
        if (!c.is_array() || c.empty() || !c[0].is_string())
            Fail(cp, "expected a command [\"move\"|\"line\"|\"curve\"|\"close\", numbers...]");
        std::string op = c[0].get<std::string>();
        PathCommand cmd;
        // How many numbers must follow the command word; each known command sets it, and the
        // unknown case leaves through Fail.
        size_t numbers;
        if (op == "move") {
            cmd.op = PathCommand::Op::Move;
            numbers = 2;
        } else if (op == "line") {
            cmd.op = PathCommand::Op::Line;
            numbers = 2;
        } else if (op == "curve") {
            cmd.op = PathCommand::Op::Cubic;
            numbers = 6;
        } else if (op == "close") {
            cmd.op = PathCommand::Op::Close;
            numbers = 0;
        } else {
            Fail(Index(cp, 0), "unknown command \"" + op + "\" (move, line, curve, close)");
        }
        // The command word takes one entry itself, so a "curve" has 7 entries and a "close" has 1.
        // Checking this here keeps the c[k + 1] reads below within the array.
        if (c.size() != numbers + 1)
            Fail(cp, "\"" + op + "\" takes " + std::to_string(numbers) + " numbers, got " +
                         std::to_string(c.size() - 1));
        // Only the first command is held to this; a later "move" is accepted anywhere in the list.
        if (i == 0 && cmd.op != PathCommand::Op::Move) Fail(cp, "a path starts with \"move\"");
        float v[6] = {};
        for (size_t k = 0; k < numbers; ++k) v[k] = Number(c[k + 1], Index(cp, k + 1));
        // The six numbers are the two control points and then the end point: ["curve", 1, 2, 3, 4,
        // 5, 6] gives c1 = (1, 2), c2 = (3, 4) and to = (5, 6).
        if (cmd.op == PathCommand::Op::Cubic) {
            cmd.c1 = {v[0], v[1]};
            cmd.c2 = {v[2], v[3]};
            cmd.to = {v[4], v[5]};
        } else {
            // A "close" reads no numbers, so its `to` becomes (0, 0) from the zeroed array; that
            // is not the point the path closes to.
            cmd.to = {v[0], v[1]};
        }
        commands.push_back(cmd);
    }
    return commands;
}

// Matches the string exactly, case included, and returns the value paired with it. A value that is
// not a string skips the search and ends in the same error, which lists the accepted names in the
// order the caller gave them.
template <class E>
E Keyword(const Json& j, const std::string& path, std::initializer_list<std::pair<const char*, E>> options) {
    std::string names;
    if (j.is_string())
        for (auto& [name, value] : options)
            if (j.get<std::string>() == name) return value;
    for (auto& [name, value] : options) names += std::string(names.empty() ? "" : ", ") + "\"" + name + "\"";
    Fail(path, "expected one of " + names + ", got " + JsonPrefix(j));
}

Shape ShapeValue(const Json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "expected a shape object");
    const Json& typeJson = Require(j, "type", path);
    std::string typePath = Member(path, "type");
    Shape s;
    // The kind is settled before anything else because it decides which other members are allowed
    // and required.
    s.kind = Keyword<ShapeKind>(typeJson, typePath,
                                {{"rect", ShapeKind::Rect},
                                 {"roundRect", ShapeKind::RoundedRect},
                                 {"circle", ShapeKind::Circle},
                                 {"ellipse", ShapeKind::Ellipse},
                                 {"polygon", ShapeKind::Polygon},
                                 {"path", ShapeKind::Path},
                                 {"polyline", ShapeKind::Polyline}});

    // The stroke members are common to all kinds; the kind then adds its geometry, and all but the
    // polyline add the fill members. A new kind needs an entry both here and in the switch that
    // reads the values.
    std::set<std::string> allowed = {"type", "stroke", "strokeWidth", "join", "cap"};
    if (s.kind != ShapeKind::Polyline) allowed.insert({"fill", "gradient"});
    switch (s.kind) {
        case ShapeKind::Rect:
            allowed.insert({"at", "size"});
            break;
        case ShapeKind::RoundedRect:
            allowed.insert({"at", "size", "radius"});
            break;
        case ShapeKind::Circle:
            allowed.insert({"center", "radius"});
            break;
        case ShapeKind::Ellipse:
            allowed.insert({"center", "radii"});
            break;
        case ShapeKind::Polygon:
        case ShapeKind::Polyline:
            allowed.insert("points");
            break;
        case ShapeKind::Path:
            allowed.insert("commands");
            break;
    }
    // Must stay ahead of OnlyMembers, which would otherwise refuse the same members with a plain
    // "unknown member" and not say why.
    if (s.kind == ShapeKind::Polyline && (j.contains("fill") || j.contains("gradient")))
        Fail(path, "a polyline is only stroked; it takes no \"fill\" or \"gradient\"");
    // Runs before the values are read, so a misspelt "raduis" is reported as unknown and not as a
    // missing "radius".
    OnlyMembers(j, path, allowed);

    switch (s.kind) {
        case ShapeKind::Rect:
        case ShapeKind::RoundedRect:
            s.at = Point(Require(j, "at", path), Member(path, "at"));
            s.size = PositiveSize(Require(j, "size", path), Member(path, "size"));
            if (s.kind == ShapeKind::RoundedRect) {
                // Zero is accepted here, unlike a circle's radius, so Number is used in place of
                // Positive.
                s.cornerRadius = Number(Require(j, "radius", path), Member(path, "radius"));
                if (s.cornerRadius < 0) Fail(Member(path, "radius"), "expected a radius of 0 or more");
            }
            break;
        case ShapeKind::Circle: {
            s.center = Point(Require(j, "center", path), Member(path, "center"));
            // A circle is stored as an ellipse with equal radii: a radius of 5 becomes radii (5,
            // 5).
            float r = Positive(Require(j, "radius", path), Member(path, "radius"));
            s.radii = {r, r};
            break;
        }
        case ShapeKind::Ellipse:
            s.center = Point(Require(j, "center", path), Member(path, "center"));
            s.radii = PositiveSize(Require(j, "radii", path), Member(path, "radii"));
            break;
        case ShapeKind::Polygon:
            s.points = Points(Require(j, "points", path), Member(path, "points"), 3);
            break;
        case ShapeKind::Polyline:
            s.points = Points(Require(j, "points", path), Member(path, "points"), 2);
            break;
        case ShapeKind::Path:
            s.commands = Commands(Require(j, "commands", path), Member(path, "commands"));
            break;
    }

    if (j.contains("fill") && j.contains("gradient"))
        Fail(path, "\"fill\" and \"gradient\" exclude each other; give one");
    // `j` is const, and the library's const operator[] must not be given a key that is absent, so
    // each optional member is tested with contains first.
    if (j.contains("fill")) s.fill = ColorValue(j["fill"], Member(path, "fill"));
    if (j.contains("gradient")) s.gradient = GradientValue(j["gradient"], Member(path, "gradient"));
    // Stroke colour and width come as a pair: a colour without a width fails in Require, and a
    // width without a colour fails in the branch below.
    if (j.contains("stroke")) {
        s.stroke = ColorValue(j["stroke"], Member(path, "stroke"));
        s.strokeWidth = Positive(Require(j, "strokeWidth", path), Member(path, "strokeWidth"));
    } else if (j.contains("strokeWidth")) {
        Fail(Member(path, "strokeWidth"), "a stroke width needs a \"stroke\" colour");
    }
    // Join and cap are optional and are not tied to a stroke; left out, they keep the defaults of
    // Shape.
    if (j.contains("join"))
        s.join = Keyword<LineJoin>(
            j["join"], Member(path, "join"),
            {{"round", LineJoin::Round}, {"miter", LineJoin::Miter}, {"bevel", LineJoin::Bevel}});
    if (j.contains("cap"))
        s.cap = Keyword<LineCap>(
            j["cap"], Member(path, "cap"),
            {{"round", LineCap::Round}, {"butt", LineCap::Butt}, {"square", LineCap::Square}});
    // This asks whether a paint was given, not whether it can be seen: a fill with zero alpha
    // passes. A polyline gets here without fill or gradient, so for it the stroke is the one thing
    // that can be missing.
    if (!s.fill && !s.gradient && !s.stroke)
        Fail(path, s.kind == ShapeKind::Polyline
                       ? "a polyline needs a \"stroke\""
                       : "the shape draws nothing: give \"fill\", \"gradient\" or \"stroke\"");
    return s;
}

// An image path must stay inside its folder: relative, no "..", a .png file.
std::filesystem::path ImagePath(const Json& j, const std::string& path, const std::filesystem::path& folder) {
    if (!j.is_string() || j.get<std::string>().empty()) Fail(path, "expected a PNG file name");
    std::filesystem::path rel(j.get<std::string>());
    // Joining a folder with a rooted path drops the folder. The two extra tests matter on Windows,
    // where "C:a.png" and "\a.png" are rooted in part without being absolute.
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
        Fail(path, "expected a path relative to the picture's folder, got " + JsonPrefix(j));
    // Compares whole path components, so "a/../b.png" is refused while a name that merely contains
    // dots, such as "a..b.png", passes.
    for (const auto& part : rel)
        if (part == "..") Fail(path, "the image must lie inside the picture's folder, got " + JsonPrefix(j));
    std::string ext = rel.extension().string();
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".png") Fail(path, "expected a .png file, got " + JsonPrefix(j));
    // Without a folder the join would give a path relative to the working directory, so an image
    // is refused when the caller of ParsePicture names no folder.
    if (folder.empty()) Fail(path, "images can only be read from a picture file (no folder given)");
    return folder / rel;
}

// The image is opened only when it is a regular file whose real place (past any link) is inside the
// picture's folder: a FIFO there would hang the game, and a link may lead anywhere on the disk.
void CheckImageFile(const std::filesystem::path& file, const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    // The error_code overloads are used so that a file system failure does not throw an exception
    // that ParsePicture would let through.
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Tested before `ec`, which may be set for a missing file too. status follows links, so a link
    // to nothing also counts as not found.
    if (status.type() == fs::file_type::not_found) return;  // the reader says so
    if (ec || status.type() != fs::file_type::regular)
        Fail("image", file.string() + " is not a regular file");
    const fs::path real = fs::canonical(file, ec);
    // This call overwrites `ec`, so a failure of the one before shows only as an empty `real`;
    // that cannot match the folder and is refused by the test below.
    const fs::path inside = fs::canonical(folder, ec);
    // The file lies inside when the folder's components run out before a difference is found.
    // Going by component keeps "/art/cats2/a.png" out of "/art/cats", which a comparison of the
    // strings as prefixes would let in.
    auto [insideEnd, realAt] = std::mismatch(inside.begin(), inside.end(), real.begin(), real.end());
    (void)realAt;
    if (ec || insideEnd != inside.end())
        Fail("image", file.string() + " leads outside the picture's folder (to " + real.string() + ")");
}

Picture PictureValue(const Json& j, const std::filesystem::path& folder) {
    if (!j.is_object()) Fail("", "expected a picture object");
    OnlyMembers(j, "", {"size", "pivot", "shapes", "image"});
    bool hasShapes = j.contains("shapes"), hasImage = j.contains("image");
    // Equal flags mean both members are present or neither is, so one test refuses the two cases.
    if (hasShapes == hasImage) Fail("", "expected exactly one of \"shapes\" or \"image\"");

    if (hasImage) {
        std::filesystem::path file = ImagePath(j["image"], "image", folder);
        // Must come before ReadPng, which opens the file.
        CheckImageFile(file, folder);
        std::string readError;
        Image image = ReadPng(file.string(), &readError);
        if (image.Empty()) Fail("image", readError.empty() ? "the image is empty" : readError);
        // Without a "size" one pixel is one picture unit: a 64 by 32 image gets size (64, 32) and,
        // with no "pivot", turns about its middle at (32, 16). A given size moves that default
        // pivot with it.
        Vec2 size = j.contains("size")
                        ? PositiveSize(j["size"], "size")
                        : Vec2{static_cast<float>(image.width), static_cast<float>(image.height)};
        Vec2 pivot = j.contains("pivot") ? Point(j["pivot"], "pivot") : size * 0.5f;
        return Picture::FromImage(std::move(image), size, pivot);
    }

    // Shapes have no pixel size to fall back on, so here "size" is required.
    Vec2 size = PositiveSize(Require(j, "size", ""), "size");
    Vec2 pivot = j.contains("pivot") ? Point(j["pivot"], "pivot") : size * 0.5f;
    const Json& shapes = j["shapes"];
    if (!shapes.is_array() || shapes.empty()) Fail("shapes", "expected an array of at least one shape");
    std::vector<Shape> list;
    list.reserve(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) list.push_back(ShapeValue(shapes[i], Index("shapes", i)));
    return Picture::Vector(size, pivot, std::move(list));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// On failure `out` is left untouched; it may be null when the caller wants just the check.
bool ParseHexColor(const std::string& text, Color* out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 255, so the six-digit form is opaque.
    uint8_t bytes[4] = {0, 0, 0, 255};
    // Steps over digit pairs after the '#': `i` is 0, 2, 4 for seven characters and also 6 for
    // nine, filling bytes[0] up to bytes[3]. "#FF8000" gives 255, 128, 0 and the preset 255.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    if (out) *out = Color::Rgb8(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

// Catches ParseError alone; other exceptions, such as running out of memory, go on to the caller.
// `error` is written only on failure and may be null.
std::optional<Picture> ParsePicture(const nlohmann::json& json, const std::string& where, std::string* error,
                                    const std::filesystem::path& imageFolder) {
    try {
        return PictureValue(json, imageFolder);
    } catch (const ParseError& e) {
        if (error) *error = where + ": " + e.text;
        return std::nullopt;
    }
}

std::optional<Picture> LoadPicture(const std::filesystem::path& path, std::string* error) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    // The extension alone decides: a PNG becomes a picture by itself, and any other name is read
    // as a JSON description.
    if (ext == ".png") {
        std::string readError;
        Image image = ReadPng(path.string(), &readError);
        if (image.Empty()) {
            if (error) *error = readError.empty() ? path.string() + ": the image is empty" : readError;
            return std::nullopt;
        }
        return Picture::FromImage(std::move(image));
    }
    std::string text, why;
    // The size limit applies before parsing, so an oversized file never reaches the JSON parser.
    if (!ReadBoundedFile(path.string(), kMaxPictureFileBytes, text, why)) {
        if (error) *error = path.string() + ": " + why;
        return std::nullopt;
    }
    nlohmann::json json;
    if (!ParseJsonText(text, json, why)) {
        if (error) *error = path.string() + ": not valid JSON: " + why;
        return std::nullopt;
    }
    std::filesystem::path folder = path.parent_path();
    // A bare file name has an empty parent path, which ImagePath would take as no folder given;
    // "." lets its images be found beside it.
    if (folder.empty()) folder = ".";
    return ParsePicture(json, path.string(), error, folder);
}

}  // namespace snoot
