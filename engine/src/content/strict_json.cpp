/*
 * Parses first, then turns a repeated key the parser noted into a failure, though the parse itself
 * succeeded by then.
 */
#include "content/strict_json.h"

#include <snoot/outside_text.h>

namespace snoot::internal {

bool ParseStrictJson(const std::string& text, Json& out, std::string& error) {
    std::string duplicate;
    if (!ParseJsonText(text, out, error, &duplicate)) return false;
    if (!duplicate.empty()) return error = "duplicate key \"" + duplicate + "\"", false;
    return true;
}

}  // namespace snoot::internal
