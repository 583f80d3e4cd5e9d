// The menu stack manager: select, open and close with their hooks and events in order, the history, the
// registries by name and by class, custom-managed menus and menus without events.
#include <gtest/gtest.h>

#include <stdexcept>

#include <snoot/engine.h>
#include <snoot/log.h>

#include "menu_fixture.h"

namespace MenusTest {
namespace {

using Menus::GUIManager;
using Menus::IUIMenu;

// Drives the menu manager through its static calls and checks the resulting selection and the
// journal, a shared list to which menu hooks and manager events are added as they happen. Tests
// clear the journal after their preparations, so an expected list holds just what the call under
// test caused. The history is read directly: quenePivot is the number of stored selections, the
// newest lies one slot below it, and selecting a menu stores the one selected before. Lonely gives
// the lookup by class a type that no other menu has.
class Lonely : public TestMenu {
    SNOOT_COMPONENT("Tests.Lonely")
  public:
    using TestMenu::TestMenu;
};

// A, B (TestMenu), C (OtherMenu), Custom (shown), Plain (no events); all open and all prebaked.
class StandardMenus : public MenuScene {
  protected:
    TestMenu *a = nullptr, *b = nullptr;
    OtherMenu* c = nullptr;
    CustomMenu* custom = nullptr;
    PlainMenu* plain = nullptr;

    void SetUp() override {
        // The list is filled inside the builder so that the manager finds it when it sets up its
        // registries and sizes the history.
        Build([&](snoot::GameObject& root, GUIManager& m) {
            a = AddMenu<TestMenu>(root, "A", true, &journal);
            b = AddMenu<TestMenu>(root, "B", true, &journal);
            c = AddMenu<OtherMenu>(root, "C", true, &journal);
            custom = AddMenu<CustomMenu>(root, "Custom", true, &journal);
            // A custom-managed menu keeps its own open state, so it is marked as shown to start
            // out open like the others.
            custom->shown = true;
            plain = AddMenu<PlainMenu>(root, "Plain", true);
            m.prebakeCashedListUI = {a, b, c, custom, plain};
        });
        // Drops the UIAwake entries written while the menus were created.
        journal.clear();
    }
};

TEST_F(StandardMenus, ClosingTheSelectedMenuGivesTheFocusBackInOrder) {
    GUIManager::Select(a);
    GUIManager::Select(b);
    journal.clear();

    EXPECT_TRUE(GUIManager::Close(b));

    // The closing menu hears of it first, then focus moves over, and the close event comes last,
    // so its listeners already find A selected.
    EXPECT_EQ(journal,
              (Journal{"B.OnClosed", "B.OnFocused(false)", "A.OnFocused(true)", "select:A", "close:B"}));
    EXPECT_EQ(GUIManager::Selected(), a);
    EXPECT_FALSE(b->GetGameObject().ActiveSelf());
    // The closed menu was pushed as the selection before A.
    EXPECT_EQ(manager->quenePivot, 2);
    EXPECT_EQ(manager->selectQuene[1].Get(), b);
}

TEST_F(StandardMenus, SelectingTheSelectedOrAClosedMenuChangesNothing) {
    GUIManager::Select(a);
    b->GetGameObject().SetActive(false);
    journal.clear();
    // A is already selected and B is closed; in both cases there must be no event and no new
    // history entry. The single entry is the empty selection before A.
    for (IUIMenu* target : {static_cast<IUIMenu*>(a), static_cast<IUIMenu*>(b)}) {
        SCOPED_TRACE(target->Name());
        GUIManager::Select(target);
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(GUIManager::Selected(), a);
        EXPECT_EQ(manager->quenePivot, 1);
    }
}

TEST_F(StandardMenus, SelectMovesTheMenuInFrontOfItsSiblings) {
    ASSERT_EQ(a->transform().GetSiblingIndex(), 0);
    GUIManager::Select(a);
    // The last sibling is the one in front; the index is taken from the child count so that it
    // does not depend on how many menus the fixture has.
    EXPECT_EQ(a->transform().GetSiblingIndex(), canvas->GetTransform().ChildCount() - 1);
}

TEST_F(StandardMenus, OverlayingTheSelectionMovesOnlyWhenSwitchedOn) {
    // The test above shows that selecting moves a menu by default, so this has to be switched off
    // before the first Select.
    GUIManager::OverlayedSelectedUI(false);
    GUIManager::Select(a);
    EXPECT_EQ(a->transform().GetSiblingIndex(), 0) << "no overlay: the selection stays in place";

    GUIManager::OverlayedSelectedUI(false);
    EXPECT_EQ(a->transform().GetSiblingIndex(), 0) << "assigning false moves nothing";

    // Switching it on moves the current selection at once, without a new Select.
    GUIManager::OverlayedSelectedUI(true);
    EXPECT_TRUE(GUIManager::OverlayedSelectedUI());
    EXPECT_EQ(a->transform().GetSiblingIndex(), canvas->GetTransform().ChildCount() - 1);
}

TEST_F(StandardMenus, OpenOnAClosedMenuOpensThenSelects) {
    a->GetGameObject().SetActive(false);
    journal.clear();
    GUIManager::Open("A", true);
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
    // Opening is finished, hook and event, before the focus is given. No menu loses focus because
    // none was selected.
    EXPECT_EQ(journal, (Journal{"A.OnOpen", "open:A", "A.OnFocused(true)", "select:A"}));
    EXPECT_EQ(GUIManager::Selected(), a);
}

TEST_F(StandardMenus, OpenWithoutSelectLeavesTheSelection) {
    GUIManager::Select(b);
    a->GetGameObject().SetActive(false);
    journal.clear();
    GUIManager::Open<TestMenu>(false);  // A is the first TestMenu
    EXPECT_EQ(journal, (Journal{"A.OnOpen", "open:A"}));
    EXPECT_EQ(GUIManager::Selected(), b);
}

TEST_F(StandardMenus, OpenOnAnOpenMenuDoesNothingNotEvenTheSelection) {
    // The select flag counts only if the call really opens the menu; to focus one that is already
    // open, Select is needed.
    GUIManager::Open(a, true);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(GUIManager::Selected(), nullptr);
}

TEST_F(StandardMenus, CloseOnAClosedOrUnknownMenuReturnsFalseAndRaisesNothing) {
    a->GetGameObject().SetActive(false);
    EXPECT_FALSE(GUIManager::Close(a));
    EXPECT_FALSE(GUIManager::Close("A"));
    EXPECT_FALSE(GUIManager::Close("Nowhere"));
    // The cast makes it plain that the overload taking a menu pointer is meant, not the one taking
    // a name.
    EXPECT_FALSE(GUIManager::Close(static_cast<IUIMenu*>(nullptr)));
    EXPECT_TRUE(journal.empty());
}

TEST_F(StandardMenus, UnknownNamesOpenNothingAndDeselect) {
    GUIManager::Select(a);
    journal.clear();
    // With an unknown name the select flag has no effect either, so A keeps the focus.
    GUIManager::Open("Nowhere", true);
    EXPECT_TRUE(journal.empty());

    // Unlike Open, Select treats an unknown name as a request for no selection. It also differs
    // from selecting a closed menu, which changes nothing.
    GUIManager::Select("Nowhere");
    EXPECT_EQ(journal, (Journal{"A.OnFocused(false)", "select:none"}));
    EXPECT_EQ(GUIManager::Selected(), nullptr);
}

TEST_F(StandardMenus, ACustomManagedMenuIsNeverSwitchedByTheManager) {
    GUIManager::Select(a);
    // Selected after A so that closing it has a menu to give the focus back to.
    GUIManager::Select(custom);
    journal.clear();

    EXPECT_TRUE(GUIManager::Close("Custom"));
    // The object stays active while IsActive is false: the manager called ProvideClose in place of
    // switching the object off.
    EXPECT_TRUE(custom->GetGameObject().ActiveSelf());
    EXPECT_FALSE(custom->IsActive());
    // ProvideClose comes before the usual hooks, so OnClosed already runs on a menu that has
    // closed itself.
    EXPECT_EQ(journal, (Journal{"Custom.ProvideClose", "Custom.OnClosed", "Custom.OnFocused(false)",
                                "A.OnFocused(true)", "select:A", "close:Custom"}));

    journal.clear();
    GUIManager::Open(custom, false);
    EXPECT_TRUE(custom->GetGameObject().ActiveSelf());
    EXPECT_TRUE(custom->IsActive());
    EXPECT_EQ(journal, (Journal{"Custom.ProvideOpen", "Custom.OnOpen", "open:Custom"}));
}

TEST_F(StandardMenus, AMenuWithoutEventsNeverGivesTheFocusBack) {
    GUIManager::Select(a);
    GUIManager::Select(plain);
    journal.clear();

    EXPECT_TRUE(GUIManager::Close(plain));
    EXPECT_FALSE(plain->GetGameObject().ActiveSelf());
    // There are no hooks to call, and handing back the focus is skipped as well; only the
    // manager's own event is left.
    EXPECT_EQ(journal, (Journal{"close:Plain"}));
    EXPECT_EQ(GUIManager::Selected(), plain) << "stays recorded as selected";
    // Nothing was taken from the history: it still holds the empty selection and A.
    EXPECT_EQ(manager->quenePivot, 2);
}

TEST_F(StandardMenus, ClosingAMenuThatIsNotSelectedKeepsTheSelection) {
    GUIManager::Select(a);
    journal.clear();
    EXPECT_TRUE(GUIManager::Close(b));
    // B did not have the focus, so it gets no OnFocused(false) and the history is not used.
    EXPECT_EQ(journal, (Journal{"B.OnClosed", "close:B"}));
    EXPECT_EQ(GUIManager::Selected(), a);
}

TEST_F(StandardMenus, LookupsByNameAndClass) {
    EXPECT_EQ(GUIManager::GetUI("B"), b);
    // With a name, the class acts as a filter that derived classes pass. Without a name, the
    // lookup below wants the exact class, so UIMenu finds nothing although menus derive from it.
    EXPECT_EQ(GUIManager::GetUI<TestMenu>("C"), c) << "an OtherMenu is a TestMenu";
    EXPECT_EQ(GUIManager::GetUI<OtherMenu>("A"), nullptr);
    EXPECT_EQ(GUIManager::GetUI<TestMenu>(), a) << "the first TestMenu listed";
    EXPECT_EQ(GUIManager::GetUI<OtherMenu>(), c);
    EXPECT_EQ(GUIManager::GetUI<Menus::UIMenu>(), nullptr) << "exactly the class, not a base";
    EXPECT_EQ(GUIManager::GetUI<PlainMenu>(), plain);
    EXPECT_EQ(GUIManager::GetUI("Nowhere"), nullptr);

    GUIManager::Select(c);
    EXPECT_EQ(GUIManager::Selected<OtherMenu>(), c);
    EXPECT_EQ(GUIManager::Selected<CustomMenu>(), nullptr);
}

TEST_F(StandardMenus, CloseAndOpenByClass) {
    EXPECT_TRUE(GUIManager::Close<OtherMenu>());
    EXPECT_FALSE(c->GetGameObject().ActiveSelf());
    // The menu is known but already closed, so the second close reports false.
    EXPECT_FALSE(GUIManager::Close<OtherMenu>());
    GUIManager::Open<OtherMenu>(true);
    EXPECT_TRUE(c->GetGameObject().ActiveSelf());
    EXPECT_EQ(GUIManager::Selected(), c);
}

TEST_F(StandardMenus, ADestroyedMenuCountsAsNone) {
    GUIManager::Select(a);
    GUIManager::Select(b);
    snoot::Destroy(&a->GetGameObject());
    // Destroy takes effect at the end of the frame; without this step A would still be found.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(GUIManager::GetUI("A"), nullptr);
    journal.clear();

    EXPECT_TRUE(GUIManager::Close(b));
    // The history still has an entry for A, but it now reads as none. B loses the focus all the
    // same and the selection becomes empty.
    EXPECT_EQ(journal, (Journal{"B.OnClosed", "B.OnFocused(false)", "select:none", "close:B"}));
    EXPECT_EQ(GUIManager::Selected(), nullptr);
}

TEST_F(StandardMenus, DequeueOnAnEmptyHistoryGivesNone) {
    EXPECT_EQ(manager->Dequeue(), nullptr);
    // The pivot must stay at 0 here; going below it would index in front of the first slot.
    EXPECT_EQ(manager->quenePivot, 0);
    EXPECT_EQ(manager->selectQuene.size(), 5u) << "one slot per prebaked entry";
}

TEST_F(StandardMenus, ReselectingAfterAGivenBackFocusDoesNotOverflowTheHistory) {
    // Two selections fill two slots; the close pushes B back; selecting B again needs a third slot.
    manager->prebakeCashedListUI = {a, b};
    // Run again by hand, because Build already did the setup with five entries; this rebuilds the
    // history with two slots.
    manager->InitSingletone();
    ASSERT_EQ(manager->selectQuene.size(), 2u);
    GUIManager::Select(a);
    GUIManager::Select(b);
    GUIManager::Close(b);
    // The pivot goes 1, 2 for the two selections, back to 1 and up to 2 in the close, and to 3
    // here, when A is stored above B in a third slot.
    GUIManager::Open(b, true);
    EXPECT_EQ(GUIManager::Selected(), b);
    EXPECT_EQ(manager->quenePivot, 3);
    // Only a lower bound, since how far the history grows is not the point here.
    EXPECT_GE(manager->selectQuene.size(), 3u);
    EXPECT_EQ(manager->Dequeue(), a);
    EXPECT_EQ(manager->Dequeue(), b);
    EXPECT_EQ(manager->Dequeue(), nullptr);  // the empty selection before A
    EXPECT_EQ(manager->quenePivot, 0);
}

// A push onto a full history grows it: every earlier selection comes back, newest first, whatever the
// starting number of slots.
class HistoryGrowth : public MenuScene, public ::testing::WithParamInterface<int> {};

TEST_P(HistoryGrowth, APushOntoAFullHistoryKeepsEverySelection) {
    const int prebaked = GetParam();
    std::vector<TestMenu*> menus;
    Build([&](snoot::GameObject& root, GUIManager& m) {
        for (int i = 0; i < 7; ++i) menus.push_back(AddMenu<TestMenu>(root, "M" + std::to_string(i), true));
        // Only the first menus are listed, which sets the starting number of slots. The others can
        // still be selected, since selecting by pointer does not need a registered name.
        for (int i = 0; i < prebaked; ++i) m.prebakeCashedListUI.emplace_back(menus[i]);
    });
    ASSERT_EQ(manager->selectQuene.size(), static_cast<size_t>(prebaked));

    for (TestMenu* m : menus) GUIManager::Select(m);

    EXPECT_EQ(manager->quenePivot, 7);
    EXPECT_GE(manager->selectQuene.size(), 7u);
    EXPECT_EQ(GUIManager::Selected(), menus[6]);
    // Seven selections stored none and M0 to M5 in slots 0 to 6, while M6 is the current one and
    // not in the history. So M5 comes first, from slot 6.
    for (int i = 5; i >= 0; --i) EXPECT_EQ(manager->Dequeue(), menus[i]) << "slot " << i + 1;
    EXPECT_EQ(manager->quenePivot, 1);
    EXPECT_EQ(manager->Dequeue(), nullptr) << "the selection before the first: none";
    EXPECT_EQ(manager->quenePivot, 0);
    // Null both times, but for different reasons: above, a stored empty selection was taken and
    // the pivot fell from 1 to 0; here the history is empty and the pivot stays.
    EXPECT_EQ(manager->Dequeue(), nullptr);
    EXPECT_EQ(manager->quenePivot, 0);
}

// Zero is the hard case, as doubling no slots gives none; 7 holds the seven selections exactly,
// with no growth.
INSTANTIATE_TEST_SUITE_P(StartingSlots, HistoryGrowth, ::testing::Values(0, 1, 2, 7));

TEST_F(StandardMenus, ADuplicateNameStopsTheRegistration) {
    // A second object named "A" listed between B and C.
    snoot::GameObject* twin = engine.GetScene().CreateObject("A", canvas);
    auto* twinMenu = twin->AddComponent<TestMenu>();
    manager->prebakeCashedListUI = {a, b, twinMenu, c};

    EXPECT_THROW(manager->InitSingletone(), std::invalid_argument);
    // The throw leaves the work half done. C was known after Build and is not now, so
    // InitSingletone starts from empty registries and keeps what it had entered before the
    // duplicate.
    EXPECT_EQ(GUIManager::GetUI("A"), a) << "the first stays";
    EXPECT_EQ(GUIManager::GetUI("B"), b);
    EXPECT_EQ(GUIManager::GetUI("C"), nullptr) << "entries after the duplicate are not registered";
    EXPECT_EQ(GUIManager::GetUI<OtherMenu>(), nullptr);
}

TEST_F(StandardMenus, ADuplicateNameIsRefusedAtRunTimeToo) {
    snoot::GameObject* twin = engine.GetScene().CreateObject("B", canvas);
    // Creating the twin must not register it, or the exception would come here and not from the
    // checked call below.
    auto* twinMenu = twin->AddComponent<TestMenu>();
    EXPECT_THROW(manager->RegisterSelf(twinMenu), std::invalid_argument);
    EXPECT_EQ(GUIManager::GetUI("B"), b);
}

TEST_F(StandardMenus, EntriesThatAreNotLiveMenusAreSkipped) {
    snoot::GameObject* notAMenu = engine.GetScene().CreateObject("Decoration", canvas);
    snoot::GameObject* doomed = engine.GetScene().CreateObject("Doomed", canvas);
    auto* doomedMenu = doomed->AddComponent<TestMenu>();
    // In order: an empty entry, an object without a menu, a menu about to be destroyed and a live
    // one.
    manager->prebakeCashedListUI = {nullptr, notAMenu, doomedMenu, a};
    snoot::Destroy(doomed);
    engine.Frame(1.0 / 60);

    manager->InitSingletone();
    // Of the four entries only A gets a name, while the history is sized by the length of the
    // list.
    EXPECT_EQ(manager->cashedUIList.size(), 1u);
    EXPECT_EQ(GUIManager::GetUI("A"), a);
    EXPECT_EQ(GUIManager::GetUI("Decoration"), nullptr);
    EXPECT_EQ(manager->selectQuene.size(), 4u) << "one slot per entry, menu or not";
}

TEST_F(StandardMenus, NonConstantMenusRegisterThemselvesWhenCreated) {
    // The false argument makes the menu non-constant, and such a menu registers itself during its
    // creation.
    auto* popup = engine.GetScene().CreateObject("Popup", canvas)->AddComponent<TestMenu>(&journal, false);
    EXPECT_EQ(GUIManager::GetUI("Popup"), popup);
    EXPECT_EQ(journal, (Journal{"Popup.UIAwake"}));
    // Five entries plus this one make 6, and the five slots double to 10.
    ASSERT_EQ(manager->prebakeCashedListUI.size(), 6u);
    EXPECT_EQ(manager->prebakeCashedListUI.back().Get(), static_cast<snoot::Object*>(popup));
    EXPECT_EQ(manager->selectQuene.size(), 10u) << "the history doubles with each run-time registration";
    EXPECT_EQ(GUIManager::GetUI<TestMenu>(), a) << "the first of the class stays";

    // A second registration of the same menu changes nothing.
    manager->RegisterSelf(popup);
    EXPECT_EQ(manager->prebakeCashedListUI.size(), 6u);
    EXPECT_EQ(manager->selectQuene.size(), 10u);

    // A constant menu wakes like the other but stays out of the registry until it is listed.
    auto* constant = engine.GetScene().CreateObject("Fixed", canvas)->AddComponent<TestMenu>(&journal, true);
    EXPECT_EQ(GUIManager::GetUI("Fixed"), nullptr) << "a constant menu is known only through the list";
    EXPECT_EQ(journal.back(), "Fixed.UIAwake");
    (void)constant;
}

TEST_F(StandardMenus, ASelfRegisteringMenuOfANewClassIsFoundByClass) {
    auto* popup = engine.GetScene().CreateObject("Popup", canvas)->AddComponent<CustomMenu>(&journal, false);
    // The popup has the same class but came later, and the entry for a class is not replaced.
    EXPECT_EQ(GUIManager::GetUI<CustomMenu>(), custom) << "Custom was first";
    auto* lonely = engine.GetScene().CreateObject("Lonely", canvas)->AddComponent<Lonely>(nullptr, false);
    EXPECT_EQ(GUIManager::GetUI<Lonely>(), lonely);
    (void)popup;
}

// A self-registering menu woken before the manager's own creation step finds the registries ready.
class EarlyMenu : public MenuScene {};

TEST_F(EarlyMenu, RegistersThroughTheFirstLookup) {
    snoot::Scene& scene = engine.GetScene();
    // Detached objects do not wake yet, so the list can be filled before anything runs.
    snoot::GameObject* early = scene.CreateDetached("Early");
    auto* earlyMenu = early->AddComponent<TestMenu>(&journal, false);
    snoot::GameObject* root = scene.CreateDetached("Canvas");
    snoot::GameObject* listed = scene.CreateObject("Listed", root);
    auto* listedMenu = listed->AddComponent<TestMenu>(&journal);
    auto* gui = root->AddComponent<GUIManager>();
    gui->prebakeCashedListUI = {listedMenu};
    snoot::LogCapture log(engine.GetLog());

    // Early stands before the root, so it wakes and registers while the manager has not had its
    // own turn; the lookup of the manager must therefore do the setup.
    scene.Place({early, root});

    EXPECT_EQ(GUIManager::Instance().Get(), gui);
    EXPECT_EQ(GUIManager::GetUI("Early"), earlyMenu);
    EXPECT_EQ(GUIManager::GetUI("Listed"), listedMenu);
    // One listed menu gives one slot, doubled when Early registers. Had the manager's own creation
    // step set things up a second time, Early's entry would be lost.
    EXPECT_EQ(gui->selectQuene.size(), 2u);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(journal, (Journal{"Early.UIAwake", "Listed.UIAwake"}));
}

}  // namespace
}  // namespace MenusTest
