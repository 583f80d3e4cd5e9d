// Localize: a text with every bracketed group removed. A group runs from a "[" to the first "]" after it (a
// second "[" inside belongs to the group); groups that follow each other directly are all removed; a "["
// without its "]" stays with everything after it, and a "]" without an open "[" stays. Works on bytes, which
// is safe for UTF-8 (brackets never occur inside a multi-byte character).
#pragma once

#include <string>
#include <string_view>

namespace snoot {
class UiText;
}

namespace Core::Extensions {

std::string Localize(std::string_view text);
// Sets the label's text to Localize(text).
void SetLocalizedText(snoot::UiText& tmp, std::string_view text);

}  // namespace Core::Extensions
