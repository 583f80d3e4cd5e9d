// A label's shown text (its source looked up in the engine's language, placeholders, plurals, texts shown as
// given) and its fit: at a larger text size it grows, and where its box is too small it wraps or shrinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <snoot/engine.h>
#include <snoot/ui.h>

namespace snoot {
namespace {

// Builds the catalogue the label tests translate with. Its plural rule, n != 1, yields 0 for a
// count of 1 and 1 for a count of 4, which picks msgstr[0] and msgstr[1]; the two forms differ in
// wording so that a wrong pick shows.
Catalogue German() {
    Catalogue c;
    std::string error;
    // In a raw string the \n in the header stays a backslash and an n, left for the catalogue
    // reader to decode.
    const char* text = R"po(msgid ""
msgstr "Language: de\nPlural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "PLAY"
msgstr "SPIELEN"

msgid "Level {0}"
msgstr "Stufe {0}"

msgid "Dropped {0} time"
msgid_plural "Dropped {0} times"
msgstr[0] "{0}-mal fallen gelassen"
msgstr[1] "{0}-mal fallen gelassen (viele)"
)po";
    // An ASSERT would not compile in a function that returns a value, so after a failed read the
    // catalogue is still returned and the test goes on.
    EXPECT_TRUE(ReadCatalogue(text, "de.po", &c, &error)) << error;
    return c;
}

// One text label on a canvas in an engine of its own. The text and rect pointers lead into that
// engine's scene, so they are good only while the Label lives. Tests change the box through
// rect->size and the font size through text->fontSize, which starts at 48.
struct Label {
    Engine engine;
    UiText* text = nullptr;
    UiRect* rect = nullptr;
    explicit Label(Vec2 box = {1000, 100}) {
        engine.Texts().AddCatalogue(German());
        GameObject* canvas = engine.GetScene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* o = engine.GetScene().CreateObject("Label", canvas);
        o->GetTransform().SetPosition({540, 960, 0});
        rect = o->AddComponent<UiRect>();
        rect->size = box;
        text = o->AddComponent<UiText>();
        text->fontSize = 48;
    }
};

TEST(UiTextTest, ShowsItsSourceInTheEngineLanguage) {
    Label l;
    struct Case {
        std::function<void(UiText&)> set;
        const char* english;
        const char* german;
    };
    const std::vector<Case> cases = {
        {[](UiText& t) { t.SetText("PLAY"); }, "PLAY", "SPIELEN"},
        {[](UiText& t) { t.text = "PLAY"; }, "PLAY", "SPIELEN"},  // as a scene file sets it
        {[](UiText& t) { t.SetText("Not translated"); }, "Not translated", "Not translated"},
        {[](UiText& t) { t.SetText(N_("Level {0}"), {"3"}); }, "Level 3", "Stufe 3"},
        {[](UiText& t) { t.SetPluralText(NN_("Dropped {0} time", "Dropped {0} times"), 1); },
         "Dropped 1 time", "1-mal fallen gelassen"},
        {[](UiText& t) { t.SetPluralText(NN_("Dropped {0} time", "Dropped {0} times"), 4); },
         "Dropped 4 times", "4-mal fallen gelassen (viele)"},
        {[](UiText& t) { t.SetShownText("PLAY"); }, "PLAY", "PLAY"},
        {[](UiText& t) {
             t.SetText("PLAY");
             t.translate = false;
         },
         "PLAY", "PLAY"},
    };
    for (const Case& c : cases) {
        // One label serves all the cases, so what a case leaves behind, such as translate switched
        // off, is reset before the next.
        l.text->SetText("");
        l.text->translate = true;
        c.set(*l.text);
        // The language changes after the text was set, and twice: the label has to keep its source
        // and look it up again, not store the translated result.
        l.engine.Texts().Use("en");
        EXPECT_EQ(l.text->Shown(), c.english);
        l.engine.Texts().Use("de");
        EXPECT_EQ(l.text->Shown(), c.german);
        EXPECT_EQ(l.text->Fitted().text, c.german) << "what is drawn follows the language at once";
    }
    // The pseudo-language reaches every translated label; a number stays as it is.
    l.engine.Texts().Use(kPseudoLanguage);
    // The last case left translate off, and the pseudo-language would then not reach the label.
    l.text->translate = true;
    l.text->SetText("PLAY");
    EXPECT_EQ(l.text->Shown(), PseudoText("PLAY"));
    l.text->SetText("+25");
    EXPECT_EQ(l.text->Shown(), "+25");
}

TEST(UiTextTest, EveryTextGrowsWithTheTextSizeWhereItsBoxHasRoom) {
    Label l({900, 200});
    l.text->SetText("PLAY");
    float widthAt100 = 0;
    // 1.0 has to come first, since its width is the base the later widths are compared with. The
    // expected font sizes are 48, 60 and 72.
    for (float scale : {1.0f, 1.25f, 1.5f}) {
        l.engine.SetTextScale(scale);
        UiText::Fit fit = l.text->Fitted();
        EXPECT_FLOAT_EQ(fit.fontSize, 48 * scale);
        EXPECT_TRUE(fit.fits);
        float width = l.text->MeasuredSize().x;
        if (scale == 1.0f) widthAt100 = width;
        // The tolerance is 8% of the width at scale 1 for every scale, so at 1.5 it is about 5% of
        // the expected width.
        EXPECT_NEAR(width, widthAt100 * scale, widthAt100 * 0.08f) << scale;
    }
}

// Each row gives a box and a text scale, and says whether line breaks, a smaller font, or neither
// is expected. Shrinking does not imply fitting: the last row has no space to break at, and is
// still too wide at the smallest size allowed.
TEST(UiTextTest, ATextTooWideForItsBoxWrapsOrShrinksToFit) {
    struct Case {
        const char* text;
        Vec2 box;
        float scale;
        bool wraps;
        bool shrinks;
        bool fits;
    };
    const Case cases[] = {
        {"Keep the blue one safe", {900, 100}, 1.0f, false, false, true},
        {"Keep the blue one safe", {400, 140}, 1.0f, true, false, true},  // two lines have room
        {"Keep the blue one safe", {400, 60}, 1.0f, false, true, true},   // one line high: smaller
        {"Keep the blue one safe", {900, 60}, 1.5f, false, true, true},   // the larger size does not fit
        {"Unbreakablewordthatistoolong", {200, 200}, 1.0f, false, true, false},  // not even at the smallest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.box.x) + "x" + std::to_string(c.box.y));
        Label l(c.box);
        l.engine.SetTextScale(c.scale);
        l.text->SetText(c.text);
        UiText::Fit fit = l.text->Fitted();
        EXPECT_EQ(fit.text.find('\n') != std::string::npos, c.wraps) << fit.text;
        // Shrinking is measured against the scaled size: at scale 1.5 anything below 72 counts,
        // even if it is still above 48.
        EXPECT_EQ(fit.fontSize < 48 * c.scale, c.shrinks) << fit.fontSize;
        // The lower limit is taken from the unscaled 48, so a larger text scale does not raise it.
        EXPECT_GE(fit.fontSize, 48 * UiText::kSmallestFit - 0.01f);
        EXPECT_EQ(fit.fits, c.fits);
        if (c.wraps) {
            // Turning each line break back into a space must give the source again, which shows
            // that no word was lost, split or hyphenated.
            std::string joined = fit.text;
            for (char& ch : joined)
                if (ch == '\n') ch = ' ';
            EXPECT_EQ(joined, c.text) << "wrapping only breaks lines at spaces";
        }
    }
}

TEST(UiTextTest, ACaptionOnItsOwnPlateKeepsClearOfTheRim) {
    Label l({1000, 100});
    l.text->SetText("NEXT LEVEL");
    float width = l.text->MeasuredSize().x;
    // The box is sized from the text's own measured width, so the test does not depend on the
    // font's metrics.
    l.rect->size = {width + 10, 100};  // room for the text, none for a rim
    EXPECT_FLOAT_EQ(l.text->Fitted().fontSize, 48) << "a label without a plate may fill its box";
    // The image on the label's own object is the only change between the two fits, so the smaller
    // size comes from the plate alone.
    l.text->GetGameObject().AddComponent<UiImage>();
    UiText::Fit onPlate = l.text->Fitted();
    EXPECT_LT(onPlate.fontSize, 48);
    EXPECT_TRUE(onPlate.fits);
    // The fitted text is measured in a second label, with no plate and a box far wider than the
    // text, so that its width is not altered by another fit.
    Label measure({5000, 100});
    measure.text->SetText(onPlate.text);
    measure.text->fontSize = onPlate.fontSize;
    // The rim is the smaller of a share of the box height and a tenth of its width, so a box 400
    // wide has at most 40. It is taken off twice below, once for each side.
    float rim = std::min(100 * UiText::kRimShare, (width + 10) * 0.1f);
    EXPECT_LE(measure.text->MeasuredSize().x, width + 10 - 2 * rim + 0.01f);
}

}  // namespace
}  // namespace snoot
