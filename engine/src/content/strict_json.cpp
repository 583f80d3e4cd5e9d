/*
 * Parses text through ParseJsonText and watches the parse events to catch a key repeated within
 * one object, reporting the first one found.
 */
#include "content/strict_json.h"

#include <set>

#include <snoot/outside_text.h>
#include <vector>

namespace snoot::internal {

bool ParseStrictJson(const std::string& text, Json& out, std::string& error) {
    // One key set per open object, innermost last, so {"a": {"b": 1}, "b": 2} passes: the inner
    // set is gone when the outer "b" arrives.
    std::vector<std::set<std::string>> openObjects;
    std::string duplicate;
    auto check = [&](int /*depth*/, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                openObjects.emplace_back();
                break;
            case Json::parse_event_t::object_end:
                if (!openObjects.empty()) openObjects.pop_back();
                break;
            case Json::parse_event_t::key:
                if (!openObjects.empty() && !openObjects.back().insert(parsed.get<std::string>()).second &&
                    duplicate.empty())
                    duplicate = parsed.get<std::string>();
                break;
            default:
                break;
        }
        return true;
    };
    if (!ParseJsonText(text, out, error, check)) return false;
    // Looked at only after a full parse, so a syntax error is reported ahead of a duplicate key.
    if (!duplicate.empty()) return error = "duplicate key \"" + duplicate + "\"", false;
    return true;
}

}  // namespace snoot::internal
