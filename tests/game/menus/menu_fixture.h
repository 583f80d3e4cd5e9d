// Test menus and a small menu scene: a canvas carrying the GUIManager, with menus under it whose hooks and
// the manager's three events write into one journal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/scene.h>
#include <snoot/template.h>

#include "game/menus/gui_manager.h"
#include "game/menus/ui_menu.h"

namespace MenusTest {

using Journal = std::vector<std::string>;

class TestMenu : public Menus::UIMenu {
    SNOOT_COMPONENT("Tests.TestMenu")
  public:
    explicit TestMenu(Journal* journal = nullptr, bool isConst = true) : UIMenu(isConst), _journal(journal) {}

  protected:
    void UIAwake() override { Note("UIAwake"); }
    void OnOpen() override { Note("OnOpen"); }
    void OnClosed() override { Note("OnClosed"); }
    void OnFocused(bool focused) override { Note(focused ? "OnFocused(true)" : "OnFocused(false)"); }
    void Note(const std::string& what) {
        if (_journal) _journal->push_back(Name() + "." + what);
    }

  private:
    Journal* _journal;
};

// A second class of menu, derived from the first.
class OtherMenu : public TestMenu {
    SNOOT_COMPONENT("Tests.OtherMenu")
  public:
    using TestMenu::TestMenu;
};

// Shows and hides itself (its object stays active); open while shown.
class CustomMenu : public TestMenu, public Menus::ICustomManageMenuProvider {
    SNOOT_COMPONENT("Tests.CustomMenu")
  public:
    using TestMenu::TestMenu;
    bool shown = false;
    bool IsActive() const override { return shown; }
    void ProvideOpen() override {
        shown = true;
        Note("ProvideOpen");
    }
    void ProvideClose() override {
        shown = false;
        Note("ProvideClose");
    }
};

// A menu without menu events.
class PlainMenu : public snoot::Component, public Menus::IUIMenu {
    SNOOT_COMPONENT("Tests.PlainMenu")
  public:
    std::string Name() const override { return GetGameObject().Name(); }
    bool IsActive() const override { return GetGameObject().ActiveSelf(); }
    snoot::Transform& transform() const override { return GetGameObject().GetTransform(); }
};

inline std::string NameOf(Menus::IUIMenu* menu) {
    return menu ? menu->Name() : "none";
}

class MenuScene : public ::testing::Test {
  protected:
    snoot::Engine engine;
    Journal journal;
    Menus::GUIManager* manager = nullptr;
    snoot::GameObject* canvas = nullptr;

    // Builds the canvas with the manager; `describe` adds menus under it and fills the prebaked list before
    // anything wakes.
    void Build(const std::function<void(snoot::GameObject& canvas, Menus::GUIManager& manager)>& describe) {
        snoot::CodeTemplate tmpl("Canvas", [&](snoot::GameObject& root) {
            manager = root.AddComponent<Menus::GUIManager>();
            describe(root, *manager);
        });
        canvas = engine.GetScene().Instantiate(tmpl, {}, {});
        Menus::GUIManager::OnOpenMenuHandler() +=
            [this](Menus::IUIMenu* m) { journal.push_back("open:" + NameOf(m)); };
        Menus::GUIManager::OnCloseMenuHandler() +=
            [this](Menus::IUIMenu* m) { journal.push_back("close:" + NameOf(m)); };
        Menus::GUIManager::OnSelectMenuHandler() +=
            [this](Menus::IUIMenu* m) { journal.push_back("select:" + NameOf(m)); };
    }

    template <class T, class... Args>
    T* AddMenu(snoot::GameObject& parent, const std::string& name, bool active, Args&&... args) {
        snoot::GameObject* o = parent.GetScene().CreateObject(name, &parent);
        o->SetActive(active);
        return o->AddComponent<T>(std::forward<Args>(args)...);
    }
};

}  // namespace MenusTest
