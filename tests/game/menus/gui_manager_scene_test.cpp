// A menu scene loaded from a scene file: the prebaked list names objects by path, and the menus' IsConst
// field.
#include <gtest/gtest.h>

#include <string>

#include <snoot/content.h>
#include <snoot/engine.h>
#include <snoot/engine_types.h>
#include <snoot/log.h>

#include "game/menus/register_types.h"
#include "menu_fixture.h"

namespace MenusTest {
namespace {

using Menus::GUIManager;

// Loads a canvas of menus from a scene file and checks that the manager ends up with the right
// registries, history size and flags. Engine, menu and test types must be in the registry before
// the library reads the file. Listed menus are found by object name even when closed, whereas the
// non-constant Popup adds itself as it wakes.
TEST(MenuSceneFile, LoadsTheManagerAndItsMenus) {
    snoot::Engine engine;
    snoot::LogCapture log(engine.GetLog());
    snoot::TypeRegistry registry;
    snoot::RegisterEngineTypes(registry);
    Menus::RegisterMenusTypes(registry);
    registry.RegisterComponent<TestMenu>();
    registry.RegisterComponent<OtherMenu>();
    snoot::ContentLibrary library(std::string(SNOOT_SOURCE_DIR) + "/tests/game/menus/fixtures", registry);
    std::string error;
    const snoot::Template* scene = library.LoadTemplate("menu_scene.json", &error);
    // On failure the loader returns null and the reason is in error, so the test stops here with
    // that text.
    ASSERT_NE(scene, nullptr) << error;

    engine.GetScene().Load(*scene);

    snoot::GameObject* canvas = engine.GetScene().FindObject("Canvas");
    ASSERT_NE(canvas, nullptr);
    auto* shop = canvas->GetTransform().Find("Shop")->GetGameObject().GetComponent<TestMenu>();
    auto* settings = canvas->GetTransform().Find("Settings")->GetGameObject().GetComponent<OtherMenu>();
    auto* popup = canvas->GetTransform().Find("Popup")->GetGameObject().GetComponent<TestMenu>();
    EXPECT_EQ(GUIManager::GetUI("Shop"), shop);
    EXPECT_EQ(GUIManager::GetUI("Settings"), settings) << "a closed menu is known while it is listed";
    // A listed object need not carry a menu; it takes a place in the list but gets no name.
    EXPECT_EQ(GUIManager::GetUI("Background"), nullptr) << "an object without a menu is not a menu";
    EXPECT_EQ(GUIManager::GetUI("Popup"), popup) << "registered itself";
    EXPECT_FALSE(GUIManager::OverlayedSelectedUI());
    EXPECT_TRUE(shop->IsConst());
    EXPECT_FALSE(popup->IsConst());

    GUIManager& manager = *GUIManager::Instance();
    EXPECT_EQ(manager.prebakeCashedListUI.size(), 5u);
    // Popup's own registration made the list one longer, from 4 to 5, and doubled the history from
    // 4 slots to 8.
    EXPECT_EQ(manager.selectQuene.size(), 8u);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace MenusTest
