// Content the engine cannot run is refused where it is written: a collider larger than the physics holds, a
// number no float holds, more particles, objects or colliders than fit. The loader refuses it, so validate
// lists it, each line naming the file, the object, the component and the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <snoot/content.h>
#include <snoot/content_limits.h>
#include <snoot/engine.h>
#include <snoot/engine_types.h>
#include <snoot/reflect.h>

namespace snoot {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A template whose one object carries `components` (a JSON list), placed with `placement` (JSON members).
std::string OneObject(const std::string& components, const std::string& placement = "") {
    // The comma before the placement is written only when there is a placement, since a stray one
    // would make the JSON invalid and the case would fail on parsing. With "[]" and "scale": 1e9
    // the root reads {"name": "Floor", "scale": 1e9, "components": []}.
    return R"({"kind": "template", "root": {"name": "Floor")" + (placement.empty() ? "" : ", " + placement) +
           R"(, "components": )" + components + "}}";
}

// n boxes side by side under one root.
std::string Boxes(int n) {
    std::string children;
    // The comma goes before each box except the first, so Boxes(2) lists B0,B1. The root itself
    // carries no collider, which makes n exactly the number of colliders in the file.
    for (int i = 0; i < n; ++i)
        children += std::string(i ? "," : "") + R"({"name": "B)" + std::to_string(i) +
                    R"(", "components": [{"type": "Engine.BoxCollider"}]})";
    return R"({"kind": "template", "root": {"name": "Pile", "children": [)" + children + "]}}";
}

// The name does three jobs: it ends the temporary folder's name, it ends the test's name, and it
// switches on the nested templates. It must therefore be unique and hold only characters gtest
// accepts in a test name.
struct LimitCase {
    const char* name;
    std::string text;
    const char* says;  // part of the one error line
};

class ContentLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ContentLimit, IsRefusedByTheLoaderAndListedByValidate) {
    const LimitCase& c = GetParam();
    // The process id and the case name keep tests that run side by side out of each other's
    // folders. The folder is cleared first in case an earlier run with the same id left files
    // behind.
    const fs::path root = fs::temp_directory_path() / ("snoot_limits_" + std::to_string(::getpid()) + c.name);
    fs::remove_all(root);
    fs::create_directories(root / "templates");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the library reads it.
    std::ofstream(root / "templates" / "limit.json") << c.text;
    // Templates that place each other: each level holds ten copies of the one below.
    if (std::string(c.name) == "TemplatesPlacedInEachOther")
        std::ofstream(root / "templates" / "nest0.json") << OneObject(R"([{"type": "Engine.Camera"}])");
    // With one object in nest0, each level counts one root plus ten copies of the level below: 11,
    // 111, 1111, 11111, then 111111 for nest5. The limit of 50000 is thus passed inside the nested
    // files, before limit.json adds its own root. The name test in the condition keeps the other
    // cases from writing these files.
    for (int depth = 1; depth <= 6 && std::string(c.name) == "TemplatesPlacedInEachOther"; ++depth) {
        std::string copies;
        for (int i = 0; i < 10; ++i)
            copies += std::string(i ? "," : "") + R"({"template": "templates/nest)" +
                      std::to_string(depth - 1) + R"(.json", "name": "N)" + std::to_string(i) + "\"}";
        std::ofstream(root / "templates" / ("nest" + std::to_string(depth) + ".json"))
            << R"({"kind": "template", "root": {"name": "Nest", "children": [)" + copies + "]}}";
    }
    // The engine's types have to be registered before the load, or a case would be refused for its
    // unknown component type instead of for its limit.
    TypeRegistry registry;
    RegisterEngineTypes(registry);
    Engine engine;
    ContentLibrary library(root, registry);
    std::string error;
    EXPECT_FALSE(library.Load("templates/limit.json", &error));
    // The path is looked for anywhere in the line, because a fault found in a nested template
    // names that file first and puts this one in the tail.
    EXPECT_THAT(error, HasSubstr((root / "templates" / "limit.json").string() + ": ")) << error;  // or via it
    EXPECT_THAT(error, HasSubstr(c.says));
    EXPECT_EQ(engine.GetScene().ObjectCount(), 0u);
    // Validation reads the folder on its own, without the library above. The nested case can break
    // several files at once, so the line is searched for in the list and the list's length is left
    // open.
    const std::vector<std::string> lines = ValidateContent(root, registry);
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr(c.says)));
    fs::remove_all(root);
}

// The values are picked to reach different checks. 1e20 still fits a float, so the field's range
// refuses it, while 1e300 does not fit and gets the "out of range" line. 2147483647 is the largest
// 32-bit int, so it survives the conversion and meets the particle limit. The collider case is one
// box over.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentLimit,
    ::testing::Values(
        LimitCase{
            "HugeBox", OneObject(R"([{"type": "Engine.BoxCollider", "fields": {"size": [1e20, 1]}}])"),
            "Floor (Engine.BoxCollider).size: 1e+20 is beyond what the game can run (allowed -1000 to 1000)"},
        LimitCase{"FarCentre",
                  OneObject(R"([{"type": "Engine.BoxCollider", "fields": {"center": [0, -5000]}}])"),
                  "Floor (Engine.BoxCollider).center: -5000 is beyond what the game can run"},
        LimitCase{"NoFloatHoldsIt",
                  OneObject(R"([{"type": "Engine.BoxCollider", "fields": {"friction": 1e300}}])"),
                  "Floor (Engine.BoxCollider).friction: number out of range: 1e+300"},
        LimitCase{
            "EndlessParticles",
            OneObject(R"([{"type": "Engine.ParticleEffect", "fields": {"count": 2147483647}}])"),
            "Floor (Engine.ParticleEffect).count: 2.14748e+09 is beyond what the game can run (allowed 0 "
            "to 10000)"},
        LimitCase{"NegativeParticles",
                  OneObject(R"([{"type": "Engine.ParticleEffect", "fields": {"count": -1}}])"),
                  "Floor (Engine.ParticleEffect).count: -1 is beyond what the game can run"},
        LimitCase{"FarAway", OneObject("[]", R"("position": [1e20, 0])"),
                  "Floor: \"position\" [1e+20,0] is beyond what the game can run (each coordinate at most "
                  "100000 from 0)"},
        LimitCase{
            "HugeScale", OneObject("[]", R"("scale": 1e9)"),
            "Floor: \"scale\" 1000000000.0 is beyond what the game can run (each coordinate at most 1000)"},
        LimitCase{"EndlessTurn", OneObject("[]", R"("rotation": 1e300)"),
                  "Floor: \"rotation\" 1e+300 is beyond what the game can run (at most 1000000 degrees)"},
        LimitCase{"TooManyColliders", Boxes(kMostColliders + 1),
                  "more than 2000 colliders (with the copies of the templates it places)"},
        LimitCase{"TemplatesPlacedInEachOther",
                  R"({"kind": "template", "root": {"name": "Top", "children": [)"
                  R"({"template": "templates/nest6.json", "name": "A"}]}})",
                  "more than 50000 objects (with the copies of the templates it places)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped limits leave room: as many colliders as allowed still load.
TEST(ContentLimitRoom, AFileRightAtTheColliderLimitLoads) {
    // This is the other side of TooManyColliders: the limit itself is allowed and one more is not.
    // The file also stays far below the object limit, with one object per box plus the root.
    const fs::path root = fs::temp_directory_path() / ("snoot_limits_room_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(root / "pile.json") << Boxes(kMostColliders);
    TypeRegistry registry;
    RegisterEngineTypes(registry);
    Engine engine;
    ContentLibrary library(root, registry);
    std::string error;
    EXPECT_TRUE(library.Load("pile.json", &error)) << error;
    fs::remove_all(root);
}

}  // namespace
}  // namespace snoot
