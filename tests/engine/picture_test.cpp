/*
 * Checks how pictures are read from JSON, from single hex colours up to whole files on disk. Rect
 * and WithShapes build a small valid picture that a table row then spoils in one place, and the
 * error table compares the complete message, so both the wording and the member path are pinned.
 * ParsePicture gets JSON already in memory plus a name that shows up in its messages, while the
 * LoadPicture tests write real files, a FIFO and links into temporary folders. Those folders carry
 * the process id in their names and are removed when their test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include <snoot/image.h>
#include <snoot/picture.h>
#include <nlohmann/json.hpp>

using namespace snoot;
using nlohmann::json;

namespace {

// One text for ParseHexColor. The expected colour counts only when ok is true; refused texts leave
// it default-made.
struct ColorCase {
    const char* text;
    bool ok;
    Color expected;
};

TEST(HexColor, ParsesSixAndEightDigitFormsOnly) {
    const ColorCase cases[] = {
        {"#FF0000", true, {1, 0, 0, 1}},
        {"#00ff0080", true, Color::Rgb8(0, 255, 0, 128)},
        {"#aBcDeF", true, Color::Rgb8(0xab, 0xcd, 0xef)},
        {"#000000", true, {0, 0, 0, 1}},
        {"FF0000", false, {}},
        {"#FF000", false, {}},
        {"#FF00000", false, {}},
        {"#GG0000", false, {}},
        {"#FF0000FF00", false, {}},
        {"red", false, {}},
        {"", false, {}},
    };
    for (const ColorCase& c : cases) {
        // The half-grey start value matches none of the expected colours, so a parser that
        // returned true without writing its result would fail the comparison below.
        Color out{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_EQ(ParseHexColor(c.text, &out), c.ok) << c.text;
        // After a refusal just the return value is checked; what the parser leaves in out is not
        // pinned here.
        if (c.ok) {
            EXPECT_EQ(out, c.expected) << c.text;
        }
    }
}

// Gives a valid 1 by 1 red rectangle with the members of extra laid over it. A value replaces or
// adds a member and a null removes it: Rect({{"fill", nullptr}}) is a rectangle without paint,
// Rect({{"fill", "red"}}) one with an unreadable colour.
json Rect(json extra = json::object()) {
    json s = {{"type", "rect"}, {"at", {0, 0}}, {"size", {1, 1}}, {"fill", "#FF0000"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        // Null is the mark for removal, so this helper cannot produce a shape that holds a literal
        // null.
        if (it.value().is_null())
            s.erase(it.key());
        else
            s[it.key()] = it.value();
    }
    return s;
}

// Wraps the shapes in an otherwise valid 1 by 1 picture, so that an error can come only from the
// shapes. It takes the value as it is, which lets a case pass an empty array.
json WithShapes(json shapes) {
    return {{"size", {1, 1}}, {"shapes", shapes}};
}
// Shapes in braces are always an array: clang reads a braced single json as that json itself.
json WithShapes(std::initializer_list<json> shapes) {
    // Filling the array by push_back keeps a single shape as an array of one; passing on the
    // braces could turn it into the bare shape object.
    json list = json::array();
    for (const json& shape : shapes) list.push_back(shape);
    // The argument is a plain json here, so this calls the overload above and does not recurse.
    return WithShapes(list);
}

// A spoiled input and the message it must give. The test adds the file name in front.
struct ErrorCase {
    json input;
    std::string error;  // the whole message after "art/t.json: "
};

TEST(ParsePicture, ErrorsNameTheFileAndTheMemberPath) {
    // A valid circle to derive from. badCircle gains a "size", which a rectangle has and a circle
    // does not, to show that the known members depend on the shape's type; zeroCircle tests the
    // lower bound of the radius, which is excluded.
    const json circle = {{"type", "circle"}, {"center", {0.5, 0.5}}, {"radius", 0.5}, {"fill", "#FFFFFF"}};
    json badCircle = circle;
    badCircle["size"] = {1, 1};
    json zeroCircle = circle;
    zeroCircle["radius"] = 0;
    // Paths count from 0 and go as deep as the wrong value: a bad fill in the fourth shape is
    // "shapes[3].fill", a falling offset in the second stop is "stops[1][0]". A missing member is
    // reported at the object that lacks it. A curve of four numbers is blamed as a whole command,
    // since its first entry is the name. The image rows also fix an order: a path leading out, an
    // absolute path and a wrong extension are reported even though no folder was given, and a good
    // name gets the folder message.
    const ErrorCase cases[] = {
        {json::array(), "expected a picture object"},
        {{{"shapes", {Rect()}}}, "missing member \"size\""},
        {{{"size", {1, -1}}, {"shapes", {Rect()}}}, "size: expected a width and height above 0"},
        {{{"size", {1}}, {"shapes", {Rect()}}}, "size: expected a size [width, height]"},
        {{{"size", {1, 1}}, {"shapes", {Rect()}}, {"colour", "#FFFFFF"}}, "unknown member \"colour\""},
        {{{"size", {1, 1}}}, "expected exactly one of \"shapes\" or \"image\""},
        {{{"size", {1, 1}}, {"shapes", {Rect()}}, {"image", "a.png"}},
         "expected exactly one of \"shapes\" or \"image\""},
        {{{"size", {1, 1}}, {"pivot", "middle"}, {"shapes", {Rect()}}}, "pivot: expected a point [x, y]"},
        {WithShapes(json::array()), "shapes: expected an array of at least one shape"},
        {WithShapes({Rect(), 3}), "shapes[1]: expected a shape object"},
        {WithShapes({Rect({{"type", "square"}})}),
         "shapes[0].type: expected one of \"rect\", \"roundRect\", \"circle\", \"ellipse\", \"polygon\", "
         "\"path\", "
         "\"polyline\", got \"square\""},
        {WithShapes({Rect({{"type", nullptr}})}), "shapes[0]: missing member \"type\""},
        {WithShapes({Rect(), Rect(), Rect(), Rect({{"fill", "red"}})}),
         "shapes[3].fill: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"red\""},
        {WithShapes({Rect({{"at", {0, "x"}}})}), "shapes[0].at: expected a point [x, y]"},
        {WithShapes({Rect({{"size", nullptr}})}), "shapes[0]: missing member \"size\""},
        {WithShapes({badCircle}), "shapes[0]: unknown member \"size\""},
        {WithShapes({zeroCircle}), "shapes[0].radius: expected a number above 0"},
        {WithShapes({{{"type", "roundRect"},
                      {"at", {0, 0}},
                      {"size", {1, 1}},
                      {"radius", -1},
                      {"fill", "#FFFFFF"}}}),
         "shapes[0].radius: expected a radius of 0 or more"},
        {WithShapes({{{"type", "ellipse"}, {"center", {0, 0}}, {"radii", {1, 0}}, {"fill", "#FFFFFF"}}}),
         "shapes[0].radii: expected a width and height above 0"},
        {WithShapes({{{"type", "polygon"}, {"points", {{0, 0}, {1, 1}}}, {"fill", "#FFFFFF"}}}),
         "shapes[0].points: expected at least 3 points"},
        {WithShapes({{{"type", "polygon"}, {"points", {{0, 0}, {1, 1}, {1}}}, {"fill", "#FFFFFF"}}}),
         "shapes[0].points[2]: expected a point [x, y]"},
        {WithShapes({{{"type", "path"}, {"commands", {{"line", 1, 1}}}, {"fill", "#FFFFFF"}}}),
         "shapes[0].commands[0]: a path starts with \"move\""},
        {WithShapes({{{"type", "path"},
                      {"commands", {{"move", 0, 0}, {"curve", 1, 1, 2, 2}}},
                      {"fill", "#FFFFFF"}}}),
         "shapes[0].commands[1]: \"curve\" takes 6 numbers, got 4"},
        {WithShapes({{{"type", "path"}, {"commands", {{"move", 0, 0}, {"arc", 1}}}, {"fill", "#FFFFFF"}}}),
         "shapes[0].commands[1][0]: unknown command \"arc\" (move, line, curve, close)"},
        {WithShapes({{{"type", "polyline"}, {"points", {{0, 0}, {1, 1}}}, {"fill", "#FFFFFF"}}}),
         "shapes[0]: a polyline is only stroked; it takes no \"fill\" or \"gradient\""},
        {WithShapes({{{"type", "polyline"}, {"points", {{0, 0}, {1, 1}}}}}),
         "shapes[0]: a polyline needs a \"stroke\""},
        {WithShapes({Rect({{"fill", nullptr}})}),
         "shapes[0]: the shape draws nothing: give \"fill\", \"gradient\" or \"stroke\""},
        {WithShapes({Rect({{"stroke", "#000000"}})}), "shapes[0]: missing member \"strokeWidth\""},
        {WithShapes({Rect({{"strokeWidth", 2}})}),
         "shapes[0].strokeWidth: a stroke width needs a \"stroke\" colour"},
        {WithShapes({Rect({{"stroke", "#000000"}, {"strokeWidth", 0}})}),
         "shapes[0].strokeWidth: expected a number above 0"},
        {WithShapes({Rect({{"join", "sharp"}, {"stroke", "#000000"}, {"strokeWidth", 1}})}),
         "shapes[0].join: expected one of \"round\", \"miter\", \"bevel\", got \"sharp\""},
        {WithShapes(
             {Rect({{"gradient",
                     {{"from", {0, 0}}, {"to", {0, 1}}, {"stops", {{0, "#000000"}, {1, "#FFFFFF"}}}}}})}),
         "shapes[0]: \"fill\" and \"gradient\" exclude each other; give one"},
        {WithShapes(
             {Rect({{"fill", nullptr},
                    {"gradient",
                     {{"from", {0, 0}}, {"to", {0, 1}}, {"stops", {{0.5, "#000000"}, {0.2, "#FFFFFF"}}}}}})}),
         "shapes[0].gradient.stops[1][0]: stop offsets must not decrease"},
        {WithShapes({Rect({{"fill", nullptr},
                           {"gradient", {{"from", {0, 0}}, {"to", {0, 1}}, {"stops", {{0, "#000000"}}}}}})}),
         "shapes[0].gradient.stops: expected at least two stops [offset, colour]"},
        {WithShapes(
             {Rect({{"fill", nullptr},
                    {"gradient",
                     {{"from", {0, 0}}, {"to", {0, 0}}, {"stops", {{0, "#000000"}, {1, "#FFFFFF"}}}}}})}),
         "shapes[0].gradient.to: the gradient's ends must differ"},
        {{{"image", "dog.png"}}, "image: images can only be read from a picture file (no folder given)"},
        {{{"image", "../dog.png"}},
         "image: the image must lie inside the picture's folder, got \"../dog.png\""},
        {{{"image", "/etc/dog.png"}},
         "image: expected a path relative to the picture's folder, got \"/etc/dog.png\""},
        {{{"image", "dog.jpg"}}, "image: expected a .png file, got \"dog.jpg\""},
    };
    for (const ErrorCase& c : cases) {
        std::string error;
        auto picture = ParsePicture(c.input, "art/t.json", &error);
        EXPECT_FALSE(picture) << c.input.dump();
        // Equality, not a substring search, so a second message or a changed prefix fails too. The
        // dumped input tells which row it was.
        EXPECT_EQ(error, "art/t.json: " + c.error) << c.input.dump();
    }
}

// One shape of each of seven types in a single picture, with fill, stroke and gradient spread
// among them. The checks below index the shapes in the order of the JSON array.
TEST(ParsePicture, ReadsEveryShapeKindAndItsPaint) {
    json j = {
        {"size", {4, 2}},
        {"pivot", {1, 2}},
        {"shapes",
         {{{"type", "rect"}, {"at", {0, 0}}, {"size", {4, 2}}, {"fill", "#FF000080"}},
          {{"type", "roundRect"},
           {"at", {1, 0}},
           {"size", {2, 2}},
           {"radius", 0.5},
           {"stroke", "#00FF00"},
           {"strokeWidth", 0.1},
           {"join", "bevel"},
           {"cap", "square"}},
          {{"type", "circle"}, {"center", {2, 1}}, {"radius", 0.5}, {"fill", "#0000FF"}},
          {{"type", "ellipse"}, {"center", {2, 1}}, {"radii", {1, 0.5}}, {"fill", "#0000FF"}},
          {{"type", "polygon"}, {"points", {{0, 0}, {1, 0}, {0, 1}}}, {"fill", "#FFFFFF"}},
          {{"type", "path"},
           {"commands", {{"move", 0, 0}, {"line", 1, 0}, {"curve", 1, 1, 2, 1, 2, 2}, {"close"}}},
           {"gradient", {{"from", {0, 0}}, {"to", {2, 0}}, {"stops", {{0, "#000000"}, {1, "#FFFFFF"}}}}}},
          {{"type", "polyline"},
           {"points", {{0, 0}, {4, 2}}},
           {"stroke", "#123456"},
           {"strokeWidth", 0.2}}}}};
    std::string error;
    auto picture = ParsePicture(j, "t", &error);
    // The checks after this dereference the picture, so the test has to stop here when parsing
    // failed.
    ASSERT_TRUE(picture) << error;
    EXPECT_FALSE(picture->IsImage());
    EXPECT_EQ(picture->Size(), Vec2(4, 2));
    EXPECT_EQ(picture->Pivot(), Vec2(1, 2));
    const auto& s = picture->Shapes();
    // Stops the test before the fixed indexes 0 to 6 could run past the end.
    ASSERT_EQ(s.size(), 7u);
    EXPECT_EQ(s[0].kind, ShapeKind::Rect);
    // The last two digits are the alpha: hex 80 is 128.
    EXPECT_EQ(*s[0].fill, Color::Rgb8(255, 0, 0, 128));
    EXPECT_EQ(s[1].kind, ShapeKind::RoundedRect);
    EXPECT_FLOAT_EQ(s[1].cornerRadius, 0.5f);
    // This shape is given a stroke and no fill, and the absent paint must stay unset instead of
    // getting a default colour.
    EXPECT_FALSE(s[1].fill);
    EXPECT_EQ(*s[1].stroke, Color(0, 1, 0, 1));
    EXPECT_EQ(s[1].join, LineJoin::Bevel);
    EXPECT_EQ(s[1].cap, LineCap::Square);
    // A circle is stored like an ellipse with two equal radii, so radius 0.5 becomes (0.5, 0.5).
    EXPECT_EQ(s[2].radii, Vec2(0.5f, 0.5f));
    EXPECT_EQ(s[3].radii, Vec2(1, 0.5f));
    EXPECT_EQ(s[4].points.size(), 3u);
    ASSERT_EQ(s[5].commands.size(), 4u);
    // The six numbers of a curve are three points in order. From 1, 1, 2, 1, 2, 2 the second
    // control point is (2, 1) and the end point (2, 2).
    EXPECT_EQ(s[5].commands[2].op, PathCommand::Op::Cubic);
    EXPECT_EQ(s[5].commands[2].c2, Vec2(2, 1));
    EXPECT_EQ(s[5].commands[2].to, Vec2(2, 2));
    EXPECT_EQ(s[5].commands[3].op, PathCommand::Op::Close);
    ASSERT_TRUE(s[5].gradient);
    EXPECT_EQ(s[5].gradient->stops.size(), 2u);
    EXPECT_EQ(s[6].kind, ShapeKind::Polyline);
    EXPECT_FLOAT_EQ(s[6].strokeWidth, 0.2f);
}

TEST(ParsePicture, PivotDefaultsToTheCentre) {
    std::string error;
    // The two sides differ and are odd, so swapped axes or whole-number halving would show: 3 and
    // 5 give 1.5 and 2.5.
    auto picture = ParsePicture({{"size", {3, 5}}, {"shapes", {Rect()}}}, "t", &error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->Pivot(), Vec2(1.5f, 2.5f));
}

TEST(ExamplePictures, AllLoad) {
    // SNOOT_SOURCE_DIR has to be defined by the build. The examples are read from the source tree,
    // so a new .json file there is tested without a change here.
    std::filesystem::path dir = std::filesystem::path(SNOOT_SOURCE_DIR) / "content/art/examples";
    int count = 0;
    // Subfolders are not entered. If the folder does not exist the iterator throws, which gtest
    // reports as a failure.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        auto picture = LoadPicture(entry.path(), &error);
        // Not an ASSERT, so one broken example does not hide the others; the null check below is
        // needed for that reason.
        EXPECT_TRUE(picture) << error;
        if (picture) {
            EXPECT_FALSE(picture->Shapes().empty()) << entry.path();
        }
        ++count;
    }
    // Without a lower bound the test would pass on a folder that holds no pictures. Files that
    // failed to load are counted as well.
    EXPECT_GE(count, 3);
}

TEST(LoadPicture, ReportsMissingFilesAndBrokenJson) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("snoot_picture_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The unnamed stream is closed at the end of the statement, so the cut-off text is on disk
    // before LoadPicture reads it.
    std::ofstream(dir / "broken.json") << "{\"size\": [1, 1], ";
    std::string error;
    EXPECT_FALSE(LoadPicture(dir / "missing.json", &error));
    EXPECT_EQ(error, (dir / "missing.json").string() + ": cannot open the file");
    EXPECT_FALSE(LoadPicture(dir / "broken.json", &error));
    // Only the start of the message is fixed, because more text may follow it. The string still
    // holds the previous error, but that one names missing.json and cannot match.
    EXPECT_NE(error.find((dir / "broken.json").string() + ": not valid JSON"), std::string::npos) << error;
    // A path ending in .png is read as an image and not as JSON, hence a different message from
    // the one for missing.json.
    EXPECT_FALSE(LoadPicture(dir / "missing.png", &error));
    EXPECT_NE(error.find("missing.png: cannot read PNG"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

// A picture's image is read only when it is a regular file inside the picture's folder: a FIFO there is
// refused at once instead of hanging the game, and a link to a file elsewhere on the disk is not followed
// out.
TEST(LoadPicture, AnImageThatIsNoRegularFileOrLeadsOutIsRefusedWithoutWaiting) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("snoot_picture_image_" + std::to_string(::getpid()));
    // Process ids are reused, and mkfifo and create_symlink fail on names left by an earlier run
    // that broke off.
    fs::remove_all(dir);
    fs::create_directories(dir / "art");
    {
        // The same good PNG is written outside and inside the picture's folder, so the refusal of
        // away.png must come from where the link leads and not from the image data.
        Image dot(1, 1);
        ASSERT_TRUE(WritePng((dir / "outside.png").string(), dot, nullptr));
        ASSERT_TRUE(WritePng((dir / "art" / "dot.png").string(), dot, nullptr));
    }
    // Nobody opens the writing end, so a plain blocking open for reading would wait forever and
    // the test would hang instead of failing.
    ASSERT_EQ(mkfifo((dir / "art" / "pipe.png").c_str(), 0600), 0);
    fs::create_symlink(dir / "outside.png", dir / "art" / "away.png");
    // A link as such is allowed: this one stays inside the folder and has to load, unlike
    // away.png.
    fs::create_symlink(dir / "art" / "dot.png", dir / "art" / "near.png");
    struct Case {
        const char* image;
        const char* says;  // "" for a picture that loads
    };
    for (const Case& c :
         {Case{"pipe.png", "is not a regular file"}, Case{"away.png", "leads outside the picture's folder"},
          Case{"near.png", ""}, Case{"dot.png", ""}}) {
        // The picture file lies beside its image, because an image path counts from the folder of
        // the picture: art/pipe.png.json names "pipe.png".
        const fs::path file = dir / "art" / (std::string(c.image) + ".json");
        std::ofstream(file) << R"({"image": ")" << c.image << "\"}";
        std::string error;
        auto picture = LoadPicture(file, &error);
        if (*c.says) {
            EXPECT_FALSE(picture) << c.image;
            EXPECT_NE(error.find(c.says), std::string::npos) << c.image << ": " << error;
        } else {
            EXPECT_TRUE(picture) << c.image << ": " << error;
        }
    }
    // Links are removed as links and not followed.
    fs::remove_all(dir);
}

}  // namespace
