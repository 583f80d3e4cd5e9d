// The text size and the languages on the shipped main menu: every label is drawn larger at 125 % and 150 %
// unless its box holds it back (then it fills the box as far as it can, never smaller than at 100 %), and in
// every shipped language and the pseudo-language every label fits its box at every size.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <snoot/game_object.h>
#include <snoot/scene.h>
#include <snoot/ui.h>

#include "game/core/text_settings.h"
#include "game/shipped_game.h"

namespace {

struct MainMenu : ShippedGame {
    bool loaded = false;
    MainMenu() {
        for (const std::string& e : engine.Texts().LoadCatalogues(*library)) ADD_FAILURE() << e;
        std::string error;
        const snoot::Template* main = LoadMainScene(&error);
        if (!main) {
            ADD_FAILURE() << error;
            return;
        }
        engine.GetScene().Load(*main);
        loaded = RunUntilScreen("MainCanvas");
    }
    // Every label shown now with a text: its path and its drawn size.
    std::map<std::string, snoot::UiText::Fit> Labels() {
        std::map<std::string, snoot::UiText::Fit> out;
        for (snoot::UiText* t : engine.GetScene().FindObjectsOfType<snoot::UiText>())
            if (t->GetGameObject().ActiveInHierarchy() && t->Enabled() && !t->Shown().empty())
                out[Path(t->GetGameObject())] = t->Fitted();
        return out;
    }
    static std::string Path(const snoot::GameObject& o) {
        std::string path;
        for (const snoot::Transform* t = &o.GetTransform(); t; t = t->Parent())
            path = t->GetGameObject().Name() + (path.empty() ? "" : "/" + path);
        return path;
    }
};

TEST(TextSizeScene, EveryLabelGrowsWithTheTextSizeOrFillsItsBox) {
    MainMenu g;
    ASSERT_TRUE(g.loaded);
    Core::SetTextSize(100);
    auto at100 = g.Labels();
    ASSERT_GT(at100.size(), 5u);
    int grown = 0;
    for (int size : {125, 150}) {
        Core::SetTextSize(size);
        for (const auto& [path, fit] : g.Labels()) {
            SCOPED_TRACE(path + " at " + std::to_string(size) + " %");
            ASSERT_TRUE(at100.count(path));
            const snoot::UiText::Fit& before = at100.at(path);
            EXPECT_TRUE(fit.fits);
            EXPECT_GE(fit.fontSize, before.fontSize - 0.01f)
                << "a larger text size never draws a label smaller";
            grown += fit.fontSize > before.fontSize + 0.01f;
        }
    }
    // Most labels have the room; those that do not are held to their box, not drawn past it.
    EXPECT_GT(grown, static_cast<int>(at100.size()));
}

TEST(TextSizeScene, EveryLabelFitsInEveryLanguageAndSize) {
    MainMenu g;
    ASSERT_TRUE(g.loaded);
    std::vector<std::string> languages{snoot::kPseudoLanguage};
    for (const auto& l : g.engine.Texts().Languages()) languages.push_back(l.code);
    ASSERT_GE(languages.size(), 7u);
    for (const std::string& code : languages)
        for (int size : {100, 125, 150}) {
            Core::SetLanguage(code);
            Core::SetTextSize(size);
            EXPECT_EQ(Core::CurrentLanguage(), code);
            for (const auto& [path, fit] : g.Labels())
                EXPECT_TRUE(fit.fits)
                    << path << " in " << code << " at " << size << " %: \"" << fit.text << "\"";
        }
}

}  // namespace
