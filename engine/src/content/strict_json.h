// Strict JSON reading for content files: standard JSON, and no key twice in one object (a hand-edited file
// would otherwise lose one of the two values without a word).
#pragma once

#include <string>

#include <snoot/reflect.h>

namespace snoot::internal {

// False with the reason ("line 3, column 7: syntax error ...", "duplicate key \"name\"") in `error`.
bool ParseStrictJson(const std::string& text, Json& out, std::string& error);

}  // namespace snoot::internal
