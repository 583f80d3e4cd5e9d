// Reading JSON from outside: the nesting bound falls exactly at kMaxJsonDepth open arrays and objects, syntax
// and range errors become one line, and the first repeated key of any object is noted.
#include <gtest/gtest.h>

#include <string>

#include <snoot/outside_text.h>

namespace {

std::string Nested(int depth, const std::string& inner) {
    return std::string(static_cast<size_t>(depth), '[') + inner +
           std::string(static_cast<size_t>(depth), ']');
}

struct Case {
    std::string text;
    std::string error;      // the start of the error line; empty when the text reads
    std::string duplicate;  // the first repeated key noted
};

TEST(JsonText, BoundsSyntaxAndRepeatedKeys) {
    const std::string tooDeep = "nested deeper than 200 levels";
    const Case cases[] = {
        {Nested(200, "1"), "", ""},
        {Nested(201, ""), "", ""},  // the innermost list opens at depth 200 and holds nothing
        {Nested(201, "1"), tooDeep, ""},
        {Nested(202, ""), tooDeep, ""},
        {"{\"a\":" + Nested(198, "{\"b\": 1}") + "}", "", ""},
        {"{\"a\":" + Nested(199, "{\"b\": 1}") + "}", tooDeep, ""},  // "b" is 201 deep
        {R"({"a": 1, "b": {"a": 2, "c": 3}})", "", ""},
        {R"({"a": 1, "b": {"c": 2, "c": 3}, "a": 4})", "", "c"},
        {R"([{"k": 1}, {"k": 2}])", "", ""},
        {R"({"x": [1, 2,]})", "bad JSON at line 1, column 13: ", ""},
        {R"({"x": 1} trailing)", "bad JSON at line 1, column 12: ", ""},
        {"1e400", "bad JSON: number overflow", ""},
        {"", "bad JSON at line 1, column 1: ", ""},
    };
    for (const Case& c : cases) {
        const std::string name = c.text.substr(0, 60);
        nlohmann::json out = "kept";
        std::string error, duplicate;
        bool ok = snoot::ParseJsonText(c.text, out, error, &duplicate);
        EXPECT_EQ(ok, c.error.empty()) << name << ": " << error;
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << name;
        EXPECT_EQ(duplicate, c.duplicate) << name;
        if (ok) {
            EXPECT_EQ(out, nlohmann::json::parse(c.text)) << name << ": the last of repeated keys is kept";
        }
        // Without noting repeats the text reads the same.
        nlohmann::json plain;
        std::string plainError;
        EXPECT_EQ(snoot::ParseJsonText(c.text, plain, plainError), ok) << name;
        EXPECT_EQ(plainError, error) << name;
    }
}

}  // namespace
