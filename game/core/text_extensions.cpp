/*
 * Strips bracketed groups in one forward pass over a copy of the text, and hands the result to a
 * label.
 */
#include "game/core/text_extensions.h"

#include <snoot/ui.h>

namespace Core::Extensions {

std::string Localize(std::string_view text) {
    std::string out(text);
    constexpr size_t kNone = std::string::npos;
    size_t open = kNone;
    size_t i = 0;
    while (i < out.size()) {
        if (open == kNone) {
            if (out[i] == '[') open = i;
            ++i;
        } else if (out[i] == ']') {
            // With "a[b]c", open is 1 and i is 3: three characters go, and the scan resumes at 1,
            // on "c".
            out.erase(open, i - open + 1);
            i = open;  // go on at the first character after the removed group
            open = kNone;
        } else {
            ++i;
        }
    }
    return out;
}

void SetLocalizedText(snoot::UiText& tmp, std::string_view text) {
    tmp.SetText(Localize(text));
}

}  // namespace Core::Extensions
