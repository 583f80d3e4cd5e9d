// The shipped catalogues against the template made from the sources (content/locale/snoot.pot): each one
// reads, translates every msgid (plural ones in all of its forms), keeps every placeholder, and its plural
// rule is its language's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <snoot/translation.h>

namespace {

namespace fs = std::filesystem;

// Reads the catalogues straight from the source tree with snoot::LoadCatalogue and holds them
// against snoot.pot. Shipped finds them by scanning the folder, so a new language is checked for
// coverage with no change here, while its plural rule has to be added by hand to the table in the
// last test. Each test loads what it needs anew and shares nothing but this path.
const fs::path kLocale = fs::path(SNOOT_SOURCE_DIR) / "content" / "locale";

// A multiset compares which placeholders occur and how often, but not their order, as a
// translation may move them: "{0} of {1}" matches "{1}: {0}", but not "{0} of {0}".
std::multiset<std::string> Placeholders(const std::string& text) {
    std::multiset<std::string> out;
    static const std::regex placeholder(R"(\{[0-9]+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
        out.insert(it->str());
    return out;
}

// Returns language codes taken from the file names, "pt_BR" for pt_BR.po. They are sorted because
// a directory scan has no fixed order.
std::vector<std::string> Shipped() {
    std::vector<std::string> out;
    for (const auto& f : fs::directory_iterator(kLocale))
        if (f.path().extension() == ".po") out.push_back(f.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ShippedCatalogues, TheFiveLanguagesAreShipped) {
    // A superset, so adding a language passes and losing one of these five fails.
    EXPECT_THAT(Shipped(), ::testing::IsSupersetOf({"de", "es", "fr", "pt_BR", "ru"}));
}

TEST(ShippedCatalogues, EachCoversTheTemplateWithEveryPlaceholderKept) {
    snoot::Catalogue pot;
    std::string error;
    ASSERT_TRUE(snoot::LoadCatalogue(kLocale / "snoot.pot", &pot, &error)) << error;
    // An empty template would leave the coverage loop with nothing to check.
    ASSERT_FALSE(pot.entries.empty());
    for (const std::string& code : Shipped()) {
        SCOPED_TRACE(code + ".po");
        snoot::Catalogue po;
        ASSERT_TRUE(snoot::LoadCatalogue(kLocale / (code + ".po"), &po, &error)) << error;
        EXPECT_EQ(po.language, code) << "the header's Language names the file's language";
        EXPECT_FALSE(po.name.empty()) << "X-Language-Name: the settings show the language by its own name";
        for (const auto& [id, entry] : pot.entries) {
            auto it = po.entries.find(id);
            if (it == po.entries.end()) {
                // Records the failure and goes on, so one run lists every missing msgid; the
                // continue also keeps the end iterator from being dereferenced.
                ADD_FAILURE() << code << ".po misses msgid \"" << id
                              << "\" (msgmerge it from snoot.pot and translate it)";
                continue;
            }
            const snoot::Catalogue::Entry& t = it->second;
            EXPECT_EQ(t.plural, entry.plural) << "\"" << id << "\": a plural in the template is one here";
            // Forms of a plural entry are held against the plural msgid, since the singular may
            // leave the number out: with "One coin" and "{0} coins", every form must contain {0}.
            for (const std::string& form : t.forms) {
                EXPECT_FALSE(form.empty()) << "\"" << id << "\" is not translated (line " << t.line << ")";
                // Every form keeps the placeholders: Russian's "one" form serves 21 and 31 too.
                EXPECT_EQ(Placeholders(form), Placeholders(entry.plural ? entry.pluralId : id))
                    << "\"" << id << "\" -> \"" << form << "\"";
            }
        }
        for (const auto& [id, entry] : po.entries)
            EXPECT_TRUE(pot.entries.count(id))
                << "\"" << id << "\" (line " << entry.line << ") is no longer in the template: remove it";
    }
}

// The numbers sit where the rules part: 0 separates French and Brazilian Portuguese from German
// and Spanish, and in Russian 21 takes form 0 while 11 and 111 take form 2.
TEST(ShippedCatalogues, EachPluralRuleIsItsLanguages) {
    // n and the form each language gives it ("1 coin", "2 coins"; Russian's three, French's 0 and 1).
    const std::map<std::string, std::vector<std::pair<unsigned long, int>>> rules = {
        {"de", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        {"es", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        {"fr", {{0, 0}, {1, 0}, {2, 1}, {21, 1}}},
        {"pt_BR", {{0, 0}, {1, 0}, {2, 1}, {21, 1}}},
        {"ru",
         {{0, 2}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {11, 2}, {12, 2}, {21, 0}, {22, 1}, {25, 2}, {111, 2}}},
    };
    for (const auto& [code, forms] : rules) {
        snoot::Catalogue po;
        std::string error;
        ASSERT_TRUE(snoot::LoadCatalogue(kLocale / (code + ".po"), &po, &error)) << error;
        for (auto [n, form] : forms) EXPECT_EQ(po.plural.FormFor(n), form) << code << " n=" << n;
    }
}

}  // namespace
