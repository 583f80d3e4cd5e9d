// Translations: the plural rule's C expressions, the .po reader on good and broken catalogues, the choice of
// language from the environment, the lookup with its plurals and placeholders, and the pseudo-language.
#include <snoot/translation.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace snoot {
namespace {

using ::testing::HasSubstr;

// Three forms: 21 ends in 1 and is not 11 modulo 100, so it takes form 0; 22 ends in 2 and lies
// outside the teens, so form 1; 12 and 111 fail both tests and fall to form 2. The reader tests
// below use it too, where a plural entry needs three strings.
const char* const kRussianRule =
    "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";

TEST(PluralRuleTest, GivesEachLanguageItsFormForN) {
    struct Case {
        const char* header;
        std::vector<std::pair<unsigned long, int>> forms;  // n, form
    };
    // The later rules are chosen so that a wrong precedence or associativity changes the result.
    // In 1 + 2 * n % 3 == 1, n = 1 gives 1 + 2 = 3, which is not 1, so form 0, while n = 3 gives 1
    // + 0 and form 1. In n/10 the division is whole: 19 gives 1 and 20 gives 2.
    const Case cases[] = {
        {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {11, 1}, {101, 1}}},
        // French and Brazilian Portuguese: 0 and 1 take the singular.
        {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}, {1000, 1}}},
        {kRussianRule,
         {{1, 0},
          {21, 0},
          {101, 0},
          {11, 2},
          {111, 2},
          {2, 1},
          {4, 1},
          {22, 1},
          {12, 2},
          {14, 2},
          {5, 2},
          {0, 2}}},
        {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
        // Precedence as in C: * before +, + before <, && before ||, ?: last and right to left.
        {"nplurals=3; plural=n==1 ? 0 : n==2 ? 1 : 2;", {{1, 0}, {2, 1}, {3, 2}}},
        {"nplurals=2; plural=1 + 2 * n % 3 == 1;", {{0, 1}, {3, 1}, {1, 0}}},
        {"nplurals=2; plural=n == 0 || n == 1 && 0;", {{0, 1}, {1, 0}}},
        {"nplurals=2; plural=!(n - 1);", {{1, 1}, {2, 0}}},
        {"nplurals=3; plural=n/10 < 1 ? 0 : n/10 <= 1 ? 1 : 2;", {{9, 0}, {10, 1}, {19, 1}, {20, 2}}},
    };
    for (const Case& c : cases) {
        PluralRule rule;
        std::string error;
        ASSERT_TRUE(PluralRule::Parse(c.header, &rule, &error)) << c.header << ": " << error;
        for (auto [n, form] : c.forms) EXPECT_EQ(rule.FormFor(n), form) << c.header << " n=" << n;
    }
}

// Parse must refuse these itself, before FormFor is ever asked. The last two are sound as syntax
// and fail only when the expression is worked out for actual numbers: n % 3 gives 2 for n = 2, but
// two forms are numbered 0 and 1.
TEST(PluralRuleTest, RefusesBrokenRulesNamingTheFault) {
    struct Case {
        const char* header;
        const char* says;
    };
    const Case cases[] = {
        {"plural=(n != 1);", "no nplurals"},
        {"nplurals=two; plural=(n != 1);", "not a number"},
        {"nplurals=0; plural=0;", "not a number from 1 to 6"},
        {"nplurals=2;", "no plural expression"},
        {"nplurals=2; plural=(n != 1;", "\")\" expected"},
        {"nplurals=2; plural=n = 1;", "\"=\""},
        {"nplurals=2; plural=n & 1;", "unexpected \"&\""},
        {"nplurals=2; plural=m != 1;", "unexpected \"m\""},
        {"nplurals=2; plural=n ? 1;", "\":\" expected"},
        {"nplurals=2; plural=;", "ends too soon"},
        // Parses, but sends some n to a form the catalogue does not have.
        {"nplurals=2; plural=n % 3;", "for n = 2 the expression gives form 2, but nplurals is 2"},
        {"nplurals=2; plural=1 / n;", "division by zero"},
    };
    for (const Case& c : cases) {
        PluralRule rule;
        std::string error;
        EXPECT_FALSE(PluralRule::Parse(c.header, &rule, &error)) << c.header;
        EXPECT_THAT(error, HasSubstr(c.says)) << c.header;
    }
}

const char* const kGerman = R"po(# A translator's comment
msgid ""
msgstr ""
"Language: de\n"
"X-Language-Name: Deutsch\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

#: content/scenes/main.json
msgid "PLAY"
msgstr "SPIELEN"

msgid "Level {0}"
msgstr "Level {0}"

msgid "{0} coin"
msgid_plural "{0} coins"
msgstr[0] "{0} Münze"
msgstr[1] "{0} Münzen"

#, fuzzy
msgid "SHOP"
msgstr "LADEN"

msgid "Untranslated"
msgstr ""

msgctxt "button"
msgid "Close"
msgstr "Schließen"

msgid "A \"quoted\" text\n"
"on two lines"
msgstr "Ein \"zitierter\" Text\n"
"auf zwei Zeilen"
)po";

TEST(CatalogueTest, ReadsEntriesPluralsContextsAndContinuedStrings) {
    Catalogue c;
    std::string error;
    ASSERT_TRUE(ReadCatalogue(kGerman, "de.po", &c, &error)) << error;
    EXPECT_EQ(c.language, "de");
    EXPECT_EQ(c.name, "Deutsch");
    EXPECT_EQ(c.plural.Count(), 2);
    ASSERT_TRUE(c.entries.count("PLAY"));
    EXPECT_EQ(c.entries.at("PLAY").forms, std::vector<std::string>{"SPIELEN"});
    EXPECT_EQ(c.entries.at("PLAY").line, 9);
    ASSERT_TRUE(c.entries.count("{0} coin"));
    EXPECT_TRUE(c.entries.at("{0} coin").plural);
    EXPECT_EQ(c.entries.at("{0} coin").pluralId, "{0} coins");
    EXPECT_EQ(c.entries.at("{0} coin").forms, (std::vector<std::string>{"{0} Münze", "{0} Münzen"}));
    EXPECT_FALSE(c.entries.count("SHOP")) << "a fuzzy guess is not shown";
    // An entry with a context is stored under context, byte 4, then msgid. The literal is split
    // because a C straight after \x04 would be read as one more hex digit.
    EXPECT_TRUE(c.entries.count(std::string("button\x04") + "Close"));
    EXPECT_FALSE(c.entries.count("Close")) << "a text with a context is kept apart";
    // The key is the msgid after its escapes are undone and its continued pieces joined with
    // nothing between them.
    ASSERT_TRUE(c.entries.count("A \"quoted\" text\non two lines"));
    EXPECT_EQ(c.entries.at("A \"quoted\" text\non two lines").forms[0],
              "Ein \"zitierter\" Text\nauf zwei Zeilen");
}

TEST(CatalogueTest, RefusesBrokenCataloguesNamingFileAndLine) {
    const std::string header =
        "msgid \"\"\nmsgstr \"Language: ru\\nPlural-Forms: " + std::string(kRussianRule) + "\\n\"\n\n";
    struct Case {
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"msgid \"PLAY\"\nmsgstr \"X\"\n", "ru.po:1: no header entry"},
        {"msgid \"\"\nmsgstr \"Language: ru\\n\"\n", "ru.po:1: the header has no Plural-Forms"},
        {header + "msgid \"a\"\nmsgstr \"b\n", "ru.po:5: a quoted string expected"},
        {header + "msgid \"a\"\nmsgstr \"b\"c\"\n", "ru.po:5: a quote inside a string"},
        {header + "msgid \"a\"\nmsgstr \"\\q\"\n", "ru.po:5: unknown escape \\q"},
        {header + "msgid \"a\"\nmsgtext \"b\"\n", "ru.po:5: unknown keyword \"msgtext\""},
        {header + "msgstr \"b\"\n", "ru.po:4: \"msgstr\" before any msgid"},
        {header + "\"stray\"\n", "ru.po:4: a string that continues nothing"},
        {header + "msgid \"a\"\nmsgid \"b\"\nmsgstr \"c\"\n", "ru.po:5: a msgid without its msgstr"},
        {header + "msgid \"a\"\n\n", "ru.po:4: msgid \"a\" has no msgstr"},
        {header + "msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n",
         "ru.po:7: msgid \"a\" is given twice"},
        {header + "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr \"b\"\n",
         "ru.po:6: a plural entry needs msgstr[0]"},
        {header + "msgid \"a\"\nmsgstr[0] \"b\"\n", "ru.po:5: msgstr[N] in an entry without msgid_plural"},
        {header + "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\nmsgstr[2] \"c\"\n",
         "ru.po:7: msgstr[2] where msgstr[1] belongs"},
        // Russian has three forms: a plural entry with two is broken.
        {header + "msgid \"{0} coin\"\nmsgid_plural \"{0} coins\"\nmsgstr[0] \"{0} монета\"\nmsgstr[1] \"{0} "
                  "монеты\"\n",
         "ru.po:4: msgid \"{0} coin\" has 2 plural forms, the catalogue's rule 3"},
        {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=n%3;\\n\"\n",
         "ru.po:1: Plural-Forms: for n = 2"},
        {header + "msgid \"\"\nmsgstr \"Language: de\\n\"\n", "a second header entry"},
    };
    for (const Case& c : cases) {
        Catalogue out;
        // A marker put in beforehand: most cases carry a good header with Language: ru, so a
        // reader that filled the output as it went would overwrite it before meeting the fault.
        out.language = "untouched";
        std::string error;
        EXPECT_FALSE(ReadCatalogue(c.text, "ru.po", &out, &error)) << c.text;
        EXPECT_THAT(error, HasSubstr(c.says)) << c.text;
        EXPECT_EQ(out.language, "untouched") << "a broken catalogue leaves nothing behind";
    }
}

// FakeEnv takes just a name, as getenv does, so the variables it looks in have to reach it through
// this pointer. It must be set before FakeEnv is called, since it is used without a null check.
std::map<std::string, std::string>* gEnv = nullptr;
const char* FakeEnv(const char* name) {
    auto it = gEnv->find(name);
    // An unset variable gives null, like getenv. The text returned belongs to the map, so it lasts
    // only as long as that map and its entry do.
    return it == gEnv->end() ? nullptr : it->second.c_str();
}

// LC_ALL and LC_MESSAGES each win over LANG, and LANGUAGE is a colon-separated list put ahead of
// the locale's own language. The encoding after the dot and the modifier after @ are dropped, and
// pt-br is brought to the form pt_BR. LANGUAGE with no locale set counts for nothing.
TEST(SystemLanguagesTest, ReadsLanguageThenTheLocaleVariables) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> wanted;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "fr_FR@euro"}}, {"fr_FR"}},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "es_ES"}}, {"es_ES"}},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "pt_BR:pt:en"}}, {"pt_BR", "pt", "en", "en_US"}},
        {{{"LANG", "C"}, {"LANGUAGE", "de"}}, {"en"}},  // the C locale: LANGUAGE is not heard, as in gettext
        {{{"LANGUAGE", "de"}}, {}},
        {{{"LANG", "POSIX"}}, {"en"}},
        {{{"LANG", "pt-br"}}, {"pt_BR"}},
    };
    for (const Case& c : cases) {
        // The cases are const while gEnv points to a map that can be changed, hence the copy.
        std::map<std::string, std::string> env = c.env;
        gEnv = &env;
        EXPECT_EQ(SystemLanguages(FakeEnv), c.wanted);
    }
    // The map it pointed to went with the last pass of the loop, so the pointer is cleared rather
    // than left dangling.
    gEnv = nullptr;
}

// Builds a translator from three small catalogues, passed through ReadCatalogue as real text would
// be. Each translation of PLAY carries its language's code, so a test can see which catalogue
// answered. German shares the n > 1 rule with pt_BR here, so in this setup 0 takes its singular,
// unlike in the German catalogue above.
Translator ShippedLike() {
    Translator t;
    for (const char* code : {"de", "pt_BR", "ru"}) {
        Catalogue c;
        std::string error;
        std::string text =
            std::string("msgid \"\"\nmsgstr \"Language: ") + code +
            "\\nPlural-Forms: " + (std::string(code) == "ru" ? kRussianRule : "nplurals=2; plural=(n > 1);") +
            "\\n\"\n\nmsgid \"PLAY\"\nmsgstr \"" + code + "-PLAY\"\n\n" +
            "msgid \"{0} coin\"\nmsgid_plural \"{0} coins\"\n" +
            (std::string(code) == "ru"
                 ? "msgstr[0] \"{0} монета\"\nmsgstr[1] \"{0} монеты\"\nmsgstr[2] \"{0} монет\"\n"
                 : "msgstr[0] \"{0} one\"\nmsgstr[1] \"{0} many\"\n");
        // EXPECT rather than ASSERT, since gtest's ASSERT macros can be used only in functions
        // that return void.
        EXPECT_TRUE(ReadCatalogue(text, std::string(code) + ".po", &c, &error)) << error;
        t.AddCatalogue(c);
    }
    return t;
}

TEST(TranslatorTest, MatchesWhatIsWantedToAShippedLanguage) {
    Translator t = ShippedLike();
    struct Case {
        std::vector<std::string> wanted;
        const char* chosen;
    };
    // The wishes are taken in order, and a region with no catalogue of its own falls back on the
    // same language: de_AT finds de, pt_PT finds pt_BR. English counts as a match although it has
    // no catalogue, so en_GB ahead of de gives en. It is also the answer when nothing matches.
    const Case cases[] = {{{"de"}, "de"},          {{"de_AT"}, "de"},    {{"pt_BR"}, "pt_BR"},
                          {{"pt-BR"}, "pt_BR"},    {{"pt_PT"}, "pt_BR"}, {{"pt"}, "pt_BR"},
                          {{"it", "ru"}, "ru"},    {{"it"}, "en"},       {{}, "en"},
                          {{"en_GB", "de"}, "en"}, {{"en-XA"}, "en-XA"}, {{"en_XA"}, "en-XA"},
                          {{"ru_RU.UTF-8"}, "ru"}};
    for (const Case& c : cases) EXPECT_EQ(t.Match(c.wanted), c.chosen) << ::testing::PrintToString(c.wanted);
    std::vector<std::string> codes;
    for (const auto& l : t.Languages()) codes.push_back(l.code);
    // English leads the list without having been added, and the pseudo-language, though Match
    // accepts it, is not listed.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "pt_BR", "ru"}));
}

TEST(TranslatorTest, LooksUpTextsAndPluralsInTheLanguageInUse) {
    Translator t = ShippedLike();
    int changes = 0;
    auto link = t.Changed.Subscribe([&] { ++changes; });
    // With no language chosen the source text comes back as it is, and the plural follows English:
    // singular for 1, plural for 0.
    EXPECT_EQ(t.Translate("PLAY"), "PLAY");
    EXPECT_EQ(t.TranslatePlural("{0} coin", "{0} coins", 1), "{0} coin");
    EXPECT_EQ(t.TranslatePlural("{0} coin", "{0} coins", 0), "{0} coins");
    uint64_t before = t.Generation();
    t.Use("ru");
    EXPECT_EQ(changes, 1);
    EXPECT_NE(t.Generation(), before);
    EXPECT_EQ(t.Translate("PLAY"), "ru-PLAY");
    EXPECT_EQ(t.Translate("Not in the catalogue"), "Not in the catalogue");
    struct Case {
        unsigned long n;
        const char* ru;
        const char* pt;
    };
    // The numbers separate the two rules: 0 is singular under n > 1 but form 2 in Russian, and 21
    // is the other way round, form 0 in Russian and plural in Portuguese.
    const Case cases[] = {{1, "{0} монета", "{0} one"},   {0, "{0} монет", "{0} one"},
                          {2, "{0} монеты", "{0} many"},  {5, "{0} монет", "{0} many"},
                          {21, "{0} монета", "{0} many"}, {11, "{0} монет", "{0} many"}};
    for (const Case& c : cases) {
        // Both languages are asked for each number, so every lookup follows a switch and would
        // show forms or a rule left over from the other language.
        t.Use("ru");
        EXPECT_EQ(t.TranslatePlural("{0} coin", "{0} coins", c.n), c.ru) << c.n;
        t.Use("pt_BR");
        EXPECT_EQ(t.TranslatePlural("{0} coin", "{0} coins", c.n), c.pt) << c.n;
    }
    t.Use("pt_BR");
    // The loop above has raised the count many times, so the check compares with the count at this
    // point. The hyphen and underscore spellings must be taken as one language.
    int at = changes;
    t.Use("pt-BR");
    EXPECT_EQ(changes, at) << "the same language again is no change";
    t.Use("");
    EXPECT_EQ(t.Current(), "en");
}

TEST(TranslatorTest, APinnedLanguageStaysUntilThePlayerChoosesOne) {
    Translator t = ShippedLike();
    t.Pin("de");
    EXPECT_TRUE(t.IsPinned());
    EXPECT_EQ(t.Current(), "de");
    // An explicit choice both changes the language and lifts the pin.
    t.Use("ru");
    EXPECT_FALSE(t.IsPinned());
    EXPECT_EQ(t.Current(), "ru");
}

TEST(FormatTextTest, FillsNumberedPlaceholders) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* out;
    };
    // The number picks the argument, so a translation may reorder or repeat them: {1} takes "3"
    // and {0} takes "10". A number past the last argument, a name in braces or a lone brace is
    // left as written, and doubled braces come out as single ones.
    const Case cases[] = {
        {"Level {0}", {"3"}, "Level 3"},
        {"{1} von {0}", {"10", "3"}, "3 von 10"},
        {"{0}{0}", {"a"}, "aa"},
        {"{2} stays", {"a"}, "{2} stays"},
        {"{{0}} is a brace", {"a"}, "{0} is a brace"},
        {"{x} and {", {"a"}, "{x} and {"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatText(c.pattern, c.args), c.out) << c.pattern;
}

// Code points of UTF-8 text.
size_t Length(const std::string& s) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted: é is C3 A9, where C3
    // counts and A9 does not.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(PseudoTextTest, IsLongerAccentedAndBracketedWithPlaceholdersKept) {
    for (const std::string source :
         {"PLAY", "OK", "The nose got hurt", "Level {0}", "LEVEL COMPLETE!", "A"}) {
        std::string pseudo = PseudoText(source);
        SCOPED_TRACE(source + " -> " + pseudo);
        EXPECT_EQ(pseudo.front(), '[');
        EXPECT_EQ(pseudo.back(), ']');
        // Measured in code points, because accented letters take more than one byte and would pass
        // for extra length. The brackets count: PLAY needs at least 6, which they alone provide,
        // but the 17 characters of "The nose got hurt" need 24, so the text itself must grow.
        EXPECT_GE(static_cast<double>(Length(pseudo)), 1.4 * static_cast<double>(Length(source)));
        EXPECT_NE(pseudo[pseudo.size() - 2], ' ');
        // No plain ASCII letter is left outside the placeholders.
        std::string outside = pseudo;
        if (size_t at = outside.find("{0}"); at != std::string::npos) outside.erase(at, 3);
        // The bytes are read as unsigned because std::isalpha is undefined for negative values
        // other than EOF.
        for (unsigned char c : outside) EXPECT_FALSE(std::isalpha(c)) << "plain letter " << c;
        if (source.find("{0}") != std::string::npos) {
            EXPECT_EQ(FormatText(pseudo, {"7"}).find("{0}"), std::string::npos);
        }
    }
    Translator t;
    // The pseudo-language needs no catalogue: it is made from the source text. For plurals the
    // English form is chosen first, so 2 gives the accented "{0} coins".
    t.Use(kPseudoLanguage);
    EXPECT_EQ(t.Current(), "en-XA");
    EXPECT_EQ(t.Translate("PLAY"), PseudoText("PLAY"));
    EXPECT_EQ(t.TranslatePlural("{0} coin", "{0} coins", 2), PseudoText("{0} coins"));
}

}  // namespace
}  // namespace snoot
