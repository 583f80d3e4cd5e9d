// Removing bracketed groups from texts.
#include <gtest/gtest.h>

#include <snoot/engine.h>
#include <snoot/ui.h>

#include "game/core/text_extensions.h"

namespace {

// Localize cuts each group from an open bracket to the first close after it, and SetLocalizedText
// puts the result into a label. Groups do not nest: in "a[b[c]d]e" the cut runs from the first
// open bracket to the close after c, leaving "ad]e". A bracket without its partner stays as text.
TEST(TextExtensionsTest, LocalizeRemovesEveryGroupFromAnOpenBracketToTheFirstCloseAfterIt) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c :
         {Case{"Play [btn_play]now", "Play now"}, Case{"[a][b]x", "x"}, Case{"x[a][b]", "x"},
          Case{"[ unclosed text", "[ unclosed text"}, Case{"a]b", "a]b"}, Case{"a[b[c]d]e", "ad]e"},
          Case{"[]", ""}, Case{"", ""}, Case{"no groups", "no groups"}, Case{"[x]]", "]"},
          Case{"Coins [c]: 5 [end", "Coins : 5 [end"}, Case{"héllo [ключ]wörld", "héllo wörld"}})
        EXPECT_EQ(Core::Extensions::Localize(c.in), c.out) << c.in;
}

TEST(TextExtensionsTest, SetLocalizedTextSetsTheLabelToTheLocalizedText) {
    snoot::Engine engine;
    auto* label = engine.GetScene().CreateObject("Label")->AddComponent<snoot::UiText>();
    Core::Extensions::SetLocalizedText(*label, "[title]Shop");
    EXPECT_EQ(label->text, "Shop");
}

}  // namespace
