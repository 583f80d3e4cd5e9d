#include <gtest/gtest.h>

#include <map>
#include <string>

#include <snoot/engine.h>
#include <snoot/input.h>
#include <snoot/input_system.h>
#include <snoot/render_system.h>
#include <snoot/renderer.h>
#include <snoot/ui.h>
#include <snoot/ui_focus.h>

using namespace snoot;

namespace {

// A menu of six buttons in two rows of three (A B C over D E F) and a wide one below (G).
struct FocusTest : ::testing::Test {
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    GameObject* canvas = engine.GetScene().CreateObject("Canvas");
    std::map<std::string, int> clicks;

    UiButton* Make(const std::string& name, Vec2 at, GameObject* parent = nullptr, Vec2 size = {200, 100}) {
        GameObject* o = engine.GetScene().CreateObject(name, parent ? parent : canvas);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        o->AddComponent<UiRect>()->size = size;
        auto* b = o->AddComponent<UiButton>();
        b->onClick.Subscribe([this, name] { ++clicks[name]; });
        return b;
    }
    void SetUp() override {
        canvas->AddComponent<Canvas>();
        Make("A", {240, 1200});
        Make("B", {540, 1200});
        Make("C", {840, 1200});
        Make("D", {240, 1000});
        Make("E", {540, 1000});
        Make("F", {840, 1000});
        Make("G", {540, 700}, nullptr, {700, 120});
    }
    UiButton* Named(const std::string& name) {
        return engine.GetScene().FindObject(name)->GetComponent<UiButton>();
    }
    std::string NameOf(UiButton* b) { return b ? b->GetGameObject().Name() : "none"; }
    void Tap(Key k) {
        input->SetKey(k, true);
        input->SetKey(k, false);  // down and up between two frames, as a quick press in the window
        engine.Frame(1.0 / 60);
    }
};

TEST_F(FocusTest, ArrowsGoToTheNearestButtonThatWayAndTabWrapsInReadingOrder) {
    std::vector<UiButton*> buttons = FocusableButtons(engine.GetScene());
    std::string order;
    for (UiButton* b : buttons) order += NameOf(b);
    EXPECT_EQ(order, "ABCDEFG");
    struct Case {
        const char* from;
        FocusMove move;
        const char* to;
    } cases[] = {
        {"A", FocusMove::Right, "B"},    {"C", FocusMove::Right, "C"},  // nothing further: it stays
        {"B", FocusMove::Down, "E"},     {"E", FocusMove::Down, "G"},  {"G", FocusMove::Up, "E"},
        {"D", FocusMove::Down, "G"},     {"F", FocusMove::Left, "E"},  {"A", FocusMove::Up, "A"},
        {"E", FocusMove::Up, "B"},       {"C", FocusMove::Next, "D"},  {"G", FocusMove::Next, "A"},
        {"A", FocusMove::Previous, "G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(NameOf(MoveFocus(buttons, Named(c.from), c.move)), c.to);
    }
    EXPECT_EQ(NameOf(MoveFocus(buttons, nullptr, FocusMove::Down)), "A");
    Named("E")->focusFirst = true;  // a screen's main button takes the focus first
    EXPECT_EQ(NameOf(MoveFocus(buttons, nullptr, FocusMove::Down)), "E");
}

TEST_F(FocusTest, AnOpenPanelTakesTheFocusAndEscapePressesItsBackButton) {
    GameObject* panel = engine.GetScene().CreateObject("Panel", canvas);
    panel->GetTransform().SetPosition({540, 1100, 0});
    panel->AddComponent<UiRect>()->size = {1080, 600};
    panel->AddComponent<UiImage>();  // catches presses: the rows under it are out of reach
    Make("Buy", {400, 1100}, panel);
    Make("Close", {700, 1100}, panel)->back = true;
    std::string reachable;
    for (UiButton* b : FocusableButtons(engine.GetScene())) reachable += NameOf(b) + " ";
    EXPECT_EQ(reachable, "Buy Close G ");

    Tap(Key::Escape);
    EXPECT_EQ(clicks["Close"], 1);
    EXPECT_FALSE(GetKey(Key::Escape));  // used up: the screen under it does not see it

    // With no back button in reach, Escape is the game's (the gameplay screen pauses on it).
    panel->SetActive(false);
    input->SetKey(Key::Escape, true);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(GetKey(Key::Escape));
    EXPECT_EQ(clicks["Close"], 1);
}

TEST_F(FocusTest, KeysShowMoveAndPressTheFocusAndThePointerHidesIt) {
    Tap(Key::Down);  // the first key shows where the focus is, without moving it
    EXPECT_TRUE(input->FocusShown());
    EXPECT_EQ(NameOf(input->FocusedButton()), "A");
    EXPECT_TRUE(Named("A")->ShowsFocus());
    Tap(Key::Right);
    Tap(Key::Down);
    EXPECT_EQ(NameOf(input->FocusedButton()), "E");
    EXPECT_FALSE(Named("A")->ShowsFocus());
    Tap(Key::Return);
    Tap(Key::Space);
    EXPECT_EQ(clicks["E"], 2);
    EXPECT_EQ(clicks.size(), 1u);

    input->PointerMove({10, 10});
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(input->FocusShown());
    EXPECT_FALSE(Named("E")->ShowsFocus());
    Tap(Key::Return);  // the focus shows again where it was; nothing is pressed yet
    EXPECT_TRUE(Named("E")->ShowsFocus());
    EXPECT_EQ(clicks["E"], 2);

    // The gamepad's stick moves the focus once per push past half way.
    input->SetGamepadStick({0.9f, 0});
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(NameOf(input->FocusedButton()), "F");
    input->SetGamepadStick({});
    engine.Frame(1.0 / 60);
    input->SetGamepadStick({0, -0.9f});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(NameOf(input->FocusedButton()), "G");

    // The focused button's panel goes away: the focus moves to a button still there.
    Named("G")->GetGameObject().SetActive(false);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(NameOf(input->FocusedButton()), "A");
}

TEST_F(FocusTest, ArrowsSteerTheJoystickWhileItIsInPlayAndTabStillMovesTheFocus) {
    GameObject* stick = engine.GetScene().CreateObject("Stick", canvas);
    stick->GetTransform().SetPosition({540, 300, 0});
    stick->AddComponent<UiRect>()->size = {1080, 500};
    auto* j = stick->AddComponent<Joystick>();
    Tap(Key::Tab);
    Tap(Key::Tab);
    EXPECT_EQ(NameOf(input->FocusedButton()), "B");
    input->SetKey(Key::Right, true);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(NameOf(input->FocusedButton()), "B");
    EXPECT_GT(j->Horizontal(), 0.5f);
    input->SetKey(Key::Right, false);
    engine.Frame(1.0 / 60);

    engine.SetPaused(true);  // a pause panel: the arrows are the menu's again
    Tap(Key::Right);
    EXPECT_EQ(NameOf(input->FocusedButton()), "C");
}

TEST_F(FocusTest, AListScrollsToTheRowThatTakesTheFocus) {
    GameObject* view = engine.GetScene().CreateObject("View", canvas);
    view->GetTransform().SetPosition({540, 300, 0});
    view->AddComponent<UiRect>()->size = {400, 300};  // y 150..450
    GameObject* rows = engine.GetScene().CreateObject("Rows", view);
    auto* area = view->AddComponent<ScrollArea>();
    area->content = rows;
    for (int i = 0; i < 4; ++i) Make("Row" + std::to_string(i), {540, 400.0f - 200 * i}, rows);
    for (const char* menu : {"A", "B", "C", "D", "E", "F", "G"})
        Named(menu)->GetGameObject().SetActive(false);
    Tap(Key::Down);
    EXPECT_EQ(NameOf(input->FocusedButton()), "Row0");
    for (int i = 0; i < 3; ++i) Tap(Key::Down);
    EXPECT_EQ(NameOf(input->FocusedButton()), "Row3");  // at y -200 at first: scrolled out of sight
    auto* r = Named("Row3")->GetGameObject().GetComponent<UiRect>();
    EXPECT_GE(r->Min().y, 150.0f - 0.01f);
    EXPECT_GT(area->scroll, 0.0f);
    Tap(Key::Return);
    EXPECT_EQ(clicks["Row3"], 1);
}

TEST_F(FocusTest, TheFocusedButtonIsDrawnWithARing) {
    std::string err;
    RenderSystem render(Renderer::CreateHeadless(&err), 540, 960);
    auto polylines = [&] {
        DrawList list;
        render.BuildDrawList(engine.GetScene(), nullptr, 540, 960, true, list);
        int n = 0;
        for (const auto& c : list.Commands()) n += c.kind == DrawList::Kind::Polyline;
        return n;
    };
    EXPECT_EQ(polylines(), 0);
    Tap(Key::Tab);
    EXPECT_GT(polylines(), 0);
    input->PointerDown({10, 10});
    input->PointerUp({10, 10});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(polylines(), 0);
}

}  // namespace
