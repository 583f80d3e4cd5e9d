#include "content/strict_json.h"

#include <set>
#include <vector>

namespace snoot::internal {

bool ParseStrictJson(const std::string& text, Json& out, std::string& error) {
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
    try {
        out = Json::parse(text, check);
    } catch (const Json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 9: ..." -> "line 1, column 9: ..."
        std::string what = e.what();
        size_t at = what.find("parse error at ");
        error = at == std::string::npos ? what : "bad JSON at " + what.substr(at + 15);
        return false;
    }
    if (!duplicate.empty()) return error = "duplicate key \"" + duplicate + "\"", false;
    return true;
}

}  // namespace snoot::internal
