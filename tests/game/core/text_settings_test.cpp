// The player's language and text size: stored under keys of their own (never in "Data"), shown at once,
// applied again by a restarted game, and never over a language the program pinned.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <snoot/engine.h>
#include <snoot/prefs_store.h>

#include "game/core/text_settings.h"

namespace {

namespace fs = std::filesystem;

// Builds the smallest catalogue these tests need: a header entry and one message. The translation
// starts with the language code, so translating "PLAY" tells which catalogue is in use, as in "ru
// PLAY".
snoot::Catalogue Catalogue(const std::string& code, const std::string& name) {
    snoot::Catalogue c;
    std::string error;
    std::string text = "msgid \"\"\nmsgstr \"Language: " + code + "\\nX-Language-Name: " + name +
                       "\\nPlural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\nmsgid \"PLAY\"\nmsgstr \"" +
                       code + " PLAY\"\n";
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(snoot::ReadCatalogue(text, code + ".po", &c, &error)) << error;
    return c;
}

// A game whose preferences live in a file, as the player's do.
struct Game {
    snoot::Engine engine;
    // Only opens the store and adds the catalogues. Stored settings are not applied here, so a
    // test has to call ApplyStoredTextSettings itself to act as the starting game.
    explicit Game(const fs::path& prefs) {
        auto opened = snoot::OpenSqlitePrefsStore(prefs.string());
        EXPECT_TRUE(opened.error.empty()) << opened.error;
        engine.SetPrefs(std::move(opened.store));
        engine.Texts().AddCatalogue(Catalogue("de", "Deutsch"));
        engine.Texts().AddCatalogue(Catalogue("ru", "Русский"));
    }
};

struct TextSettingsTest : ::testing::Test {
    // The process id keeps test processes running at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("snoot-text-settings-" + std::to_string(::getpid()));
    fs::path prefs = dir / "prefs.db";
    void SetUp() override {
        // A directory left by an earlier process with the same id would bring its preferences
        // along, so it is removed first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(TextSettingsTest, TheChoicesAreTheSystemThenEveryShippedLanguageByItsOwnName) {
    Game g(prefs);
    auto choices = Core::Languages();
    // The system entry, "en", which is listed without a catalogue being added here, and the two
    // catalogues from Game.
    ASSERT_EQ(choices.size(), 4u);
    EXPECT_EQ(choices[0].code, "");
    EXPECT_EQ(choices[0].name, "System");
    EXPECT_EQ(choices[1].code, "en");
    EXPECT_EQ(choices[2].name, "Deutsch");
    EXPECT_EQ(choices[3].name, "Русский");
}

TEST_F(TextSettingsTest, SettingsAreShownAtOnceAndSurviveARestartBesideTheProgress) {
    {
        // The braces end the first game before the second opens the same file, so what the second
        // one reads has come from disk.
        Game g(prefs);
        g.engine.Prefs().SetString("Data", "{\"CurrentLevel\":3}");
        EXPECT_EQ(Core::StoredLanguage(), "");
        EXPECT_EQ(Core::StoredTextSize(), 100);
        Core::SetLanguage("ru");
        Core::SetTextSize(125);
        EXPECT_EQ(Core::CurrentLanguage(), "ru");
        EXPECT_EQ(g.engine.Texts().Translate("PLAY"), "ru PLAY");
        EXPECT_FLOAT_EQ(g.engine.TextScale(), 1.25f);
        g.engine.Shutdown();
    }
    Game again(prefs);
    EXPECT_EQ(Core::CurrentLanguage(), "en") << "nothing is applied before the game starts";
    Core::ApplyStoredTextSettings();
    EXPECT_EQ(Core::CurrentLanguage(), "ru");
    EXPECT_FLOAT_EQ(again.engine.TextScale(), 1.25f);
    // The fallback "?" is no language code, so a missing key cannot pass for a stored choice.
    EXPECT_EQ(again.engine.Prefs().GetString("Language", "?"), "ru");
    EXPECT_EQ(again.engine.Prefs().GetInt("TextSize", 0), 125);
    EXPECT_EQ(again.engine.Prefs().GetString("Data", ""), "{\"CurrentLevel\":3}")
        << "the progress is untouched";
}

TEST_F(TextSettingsTest, TextSizesAreTheThreeSteps) {
    Game g(prefs);
    struct Case {
        int asked, stored;
    };
    // Sizes between steps go to the nearest: 130 is 5 from 125 and 20 from 150, so it becomes 125.
    // Sizes beyond the ends are held there, 400 at 150 and -5 at 100.
    for (Case c :
         {Case{100, 100}, Case{125, 125}, Case{150, 150}, Case{130, 125}, Case{400, 150}, Case{-5, 100}}) {
        Core::SetTextSize(c.asked);
        EXPECT_EQ(Core::StoredTextSize(), c.stored) << c.asked;
        // The cast comes before the division; in integers 125 / 100 would be 1 and not 1.25.
        EXPECT_FLOAT_EQ(g.engine.TextScale(), static_cast<float>(c.stored) / 100) << c.asked;
    }
    // Bypasses SetTextSize, so the rounding must also happen on reading: 140 is 10 from 150 and 15
    // from 125.
    g.engine.Prefs().SetInt("TextSize", 140);  // a number written by hand reads as the nearest step
    EXPECT_EQ(Core::StoredTextSize(), 150);
}

TEST_F(TextSettingsTest, APinnedLanguageAndSizeBeatTheStoredOnesUntilThePlayerChooses) {
    Game g(prefs);
    Core::SetLanguage("ru");
    Core::SetTextSize(150);
    // The pins are set after "ru" and 150 were stored, so applying the stored settings has
    // something to override and must leave both pins standing.
    g.engine.Texts().Pin("de");
    g.engine.PinTextScale(1.0f);
    Core::ApplyStoredTextSettings();
    EXPECT_EQ(Core::CurrentLanguage(), "de");
    EXPECT_FLOAT_EQ(g.engine.TextScale(), 1.0f);
    // An explicit choice lifts the language pin, which ApplyStoredTextSettings left in place.
    Core::SetLanguage("");  // back to the system's, which has no catalogue here
    EXPECT_FALSE(g.engine.Texts().IsPinned());
    EXPECT_EQ(Core::StoredLanguage(), "");
}

}  // namespace
