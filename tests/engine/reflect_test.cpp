/*
 * Registers a sample component in a fresh TypeRegistry, then reads JSON values into it through the
 * field table that Describe declares. One test feeds values that fit and checks the members; the
 * other feeds values that do not and checks the single error each leaves. Errors go to a
 * CollectingContext, which gathers them in a list for the tests to inspect.
 */
#include <gtest/gtest.h>

#include <snoot/engine.h>
#include <snoot/reflect.h>

using namespace snoot;

namespace {

enum class Mood { Happy, Sad };
}  // namespace
// These are the names JSON must use. The error for an unknown name lists them in this order, so
// reordering them changes the text expected below.
SNOOT_ENUM(Mood, {"Happy", Mood::Happy}, {"Sad", Mood::Sad});

namespace {

struct Sample : Component {
    SNOOT_COMPONENT("Tests.Sample")
  public:
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    Mood mood = Mood::Happy;
    Vec3 at{};
    Color tint{};
    std::vector<int> numbers;
    static void Describe(Fields<Sample>& f) {
        // Required is set on count alone; the first test reads that flag back.
        f.Field("count", &Sample::count, Required)
            .Field("speed", &Sample::speed)
            .Field("on", &Sample::on)
            .Field("label", &Sample::label)
            .Field("mood", &Sample::mood)
            .Field("at", &Sample::at)
            .Field("tint", &Sample::tint)
            .Field("numbers", &Sample::numbers);
    }
};

// Keeps errors only. References are ignored and file lookups give null, which is enough because
// Sample has no reference or asset fields.
struct CollectingContext : ReadContext {
    std::vector<std::string> errors;
    void Error(const std::string& m) override { errors.push_back(m); }
    void ObjectRef(const std::string&, std::function<void(GameObject*)>) override {}
    void ComponentRef(const std::string&, std::string_view, std::function<bool(GameObject&)>) override {}
    const Template* TemplateFile(const std::string&) override { return nullptr; }
    const void* AssetFile(std::string_view, const std::string&) override { return nullptr; }
};

TEST(ReflectTest, RegisteredFieldsReadTheirKinds) {
    TypeRegistry registry;
    registry.RegisterComponent<Sample>();
    const TypeInfo* info = registry.Find("Tests.Sample");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->FindField("count")->required);
    Sample s;
    CollectingContext ctx;
    Json doc = Json::parse(R"({"count": 3, "speed": 1.5, "on": true, "label": "hi", "mood": "Sad",
                               "at": [1, 2], "tint": "#FF000080", "numbers": [4, 5]})");
    // FindField's result is used unchecked, so each key in the document must be a registered
    // field.
    for (auto& [k, v] : doc.items()) ASSERT_TRUE(info->FindField(k)->read(&s, v, ctx)) << k;
    EXPECT_EQ(s.count, 3);
    EXPECT_FLOAT_EQ(s.speed, 1.5f);
    EXPECT_TRUE(s.on);
    EXPECT_EQ(s.label, "hi");
    EXPECT_EQ(s.mood, Mood::Sad);
    // Two numbers are enough for a Vec3; z stays 0.
    EXPECT_EQ(s.at, (Vec3{1, 2, 0}));
    // The last hex pair is alpha: 80 hex is 128, giving 128 / 255, about 0.502.
    EXPECT_NEAR(s.tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(s.numbers, (std::vector<int>{4, 5}));
    EXPECT_TRUE(ctx.errors.empty());
    // The ends of the member's range still fit.
    for (const char* edge : {"2147483647", "-2147483648"}) {
        ASSERT_TRUE(info->FindField("count")->read(&s, Json::parse(edge), ctx)) << edge;
        EXPECT_EQ(std::to_string(s.count), edge);
    }
    EXPECT_TRUE(ctx.errors.empty());
}

TEST(ReflectTest, WrongKindsAreReportedWithWhatWasFound) {
    TypeRegistry registry;
    registry.RegisterComponent<Sample>();
    const TypeInfo* info = registry.Find("Tests.Sample");
    struct Case {
        const char* field;
        const char* json;
        const char* expect;
    } cases[] = {
        {"count", "1.5", "expected a whole number"},
        {"speed", "\"fast\"", "expected a number"},
        {"mood", "\"Angry\"", "unknown name \"Angry\" (one of: Happy, Sad)"},
        {"at", "[1]", "expected [x, y, z]"},
        {"tint", "\"red\"", "expected a colour"},
        {"numbers", "[1, \"x\"]", "expected a whole number"},
        {"on", "1", "expected true or false"},
        // Whole numbers the member cannot hold are refused rather than wrapped round.
        {"count", "4294967297", "number out of range: 4294967297"},
        {"count", "2147483648", "number out of range: 2147483648"},
        {"count", "-2147483649", "number out of range: -2147483649"},
        {"count", "18446744073709551615", "number out of range"},
        {"numbers", "[1, 9999999999]", "number out of range: 9999999999"},
    };
    // A fresh object and context per case keep one case's error out of the next one's count.
    for (auto& c : cases) {
        Sample s;
        CollectingContext ctx;
        EXPECT_FALSE(info->FindField(c.field)->read(&s, Json::parse(c.json), ctx)) << c.field;
        ASSERT_EQ(ctx.errors.size(), 1u) << c.field;
        // A substring match, so the message may hold more than the expected words. The size check
        // above has to be fatal because it guards errors[0].
        EXPECT_NE(ctx.errors[0].find(c.expect), std::string::npos) << ctx.errors[0];
    }
}

}  // namespace
