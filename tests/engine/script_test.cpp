/*
 * Feeds text scripts and injected input to an engine that runs without a window, and checks what
 * they do to buttons, a scroll area and a joystick. Script text becomes a list of commands in
 * ParseScript, ScriptPlayer::Apply carries them out, and the engine frame that follows samples the
 * resulting input and runs the button callbacks. The click tests therefore keep one order: build
 * the widgets, apply or inject, run a frame, then read the counters. The button and scroll
 * fixtures share one engine, input system and canvas, and a counter per button tells which one was
 * hit.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include <snoot/engine.h>
#include <snoot/input.h>
#include <snoot/script.h>
#include <snoot/ui.h>

#include <snoot/input_system.h>
#include <snoot/render_system.h>
#include <snoot/renderer.h>

#include "engine_access.h"

using namespace snoot;

namespace {

// The text holds nine lines, one of them only a comment, so the expected eight commands show that
// a comment line yields none.
TEST(ScriptTest, ParsesEveryCommand) {
    std::string err;
    auto s = ParseScript(
        "# start\n1.0 click PlayButton\n1.5 click LevelCell 3\n2 stick 0.0 1.0  # up\n3.5 release\n"
        "4 keys I D\n4.5 keys\n5 screenshot out.png\n9 quit\n",
        "t.txt", &err);
    ASSERT_TRUE(s) << err;
    // Stops the test on a wrong count, because the lines below index into the list without
    // checking.
    ASSERT_EQ(s->commands.size(), 8u);
    // The index is kept as written, counting from 1, and is not turned into a zero-based one.
    EXPECT_EQ(s->commands[1].index, 3);
    // Horizontal comes first, and the "# up" after the numbers is dropped rather than read as a
    // third argument.
    EXPECT_EQ(s->commands[2].axes, (Vec2{0, 1}));
    EXPECT_EQ(s->commands[4].keys, (std::vector<std::string>{"I", "D"}));
    // A keys command without names is valid and gives an empty list, while a press command without
    // names is refused in BadLinesNameTheLine.
    EXPECT_TRUE(s->commands[5].keys.empty());
    EXPECT_EQ(s->commands[6].name, "out.png");
    EXPECT_EQ(s->commands[7].kind, ScriptCommand::Kind::Quit);
}

// Both window events carry time 2: equal times are accepted, and only a time earlier than the line
// before is an error.
TEST(ScriptTest, ParsesKeyPressesAndWindowEvents) {
    std::string err;
    auto s = ParseScript("1 press F11 Alt+Return Tab Left\n2 window focus-lost\n2 window restored\n", "t.txt",
                         &err);
    ASSERT_TRUE(s) << err;
    ASSERT_EQ(s->commands.size(), 3u);
    EXPECT_EQ(s->commands[0].kind, ScriptCommand::Kind::Press);
    // A combination such as Alt+Return stays one string in the list, and the order of the line is
    // kept.
    EXPECT_EQ(s->commands[0].keys, (std::vector<std::string>{"F11", "Alt+Return", "Tab", "Left"}));
    EXPECT_EQ(s->commands[1].kind, ScriptCommand::Kind::Window);
    EXPECT_EQ(s->commands[1].name, "focus-lost");
    EXPECT_EQ(s->commands[2].name, "restored");
}

// Headless, a resize is the frame's: the next screenshot has the new shape.
TEST(ScriptTest, AResizeGivesTheHeadlessFrameItsSize) {
    std::string err;
    auto s = ParseScript("0 window resize 1920x1080\n", "t.txt", &err);
    ASSERT_TRUE(s) << err;
    ASSERT_EQ(s->commands.size(), 1u);
    EXPECT_EQ(s->commands[0].kind, ScriptCommand::Kind::Window);
    EXPECT_EQ(s->commands[0].name, "resize");
    Engine engine;
    auto renderer = Renderer::CreateHeadless(&err);
    ASSERT_TRUE(renderer) << err;
    // The starting size differs from the script's in both directions, so the sizes checked below
    // can only come from the resize command. The engine owns the render system; rs is just a way
    // to ask it.
    auto* rs = engine.AddSystem(std::make_unique<RenderSystem>(std::move(renderer), 540, 960));
    ScriptPlayer player(*s);
    // The command is due at time 0, so it runs although no frame has passed.
    EXPECT_EQ(player.Apply(engine, nullptr), ScriptPlayer::Outcome::Continue);
    // The new size is in force as soon as Apply returns, without a frame in between.
    EXPECT_EQ(rs->FrameWidth(), 1920);
    EXPECT_EQ(rs->FrameHeight(), 1080);
}

// Each case gives the complete message, so rewording a parser error means changing its text here
// too. Blank lines count towards the line number: in "\n2 quit\n1 quit" the bad line is the third.
TEST(ScriptTest, BadLinesNameTheLine) {
    struct Case {
        // An owning string, because the case with the long word builds its text at run time; the
        // other cases are plain literals.
        std::string text;
        const char* error;
    } cases[] = {
        {"1 jump", "t.txt:1: unknown command 'jump'"},
        {"\n2 quit\n1 quit", "t.txt:3: time 1 is earlier than the line before"},
        {"x click A", "t.txt:1: expected a time in seconds, got 'x'"},
        {"1 stick 2 0", "t.txt:1: stick axes must lie in [-1, 1]"},
        {"1 stick 0", "t.txt:1: stick takes two numbers: horizontal and vertical"},
        {"1 click A 0", "t.txt:1: click index must be a whole number from 1, got '0'"},
        {"1 keys Q", "t.txt:1: unknown key 'Q'"},
        {"1 quit now", "t.txt:1: quit takes no arguments"},
        {"1", "t.txt:1: a command must follow the time"},
        {"1 press", "t.txt:1: press takes one or more key names"},
        {"1 press F12", "t.txt:1: unknown key 'F12'"},
        {"1 window closed",
         "t.txt:1: window takes one of focus-lost, focus-gained, minimized, restored, resize WxH"},
        {"1 window",
         "t.txt:1: window takes one of focus-lost, focus-gained, minimized, restored, resize WxH"},
        {"1 window resize",
         "t.txt:1: window takes one of focus-lost, focus-gained, minimized, restored, resize WxH"},
        {"1 window resize 1280", "t.txt:1: window resize takes WIDTHxHEIGHT, each side 64 to 8192 pixels"},
        {"1 window resize 1280x", "t.txt:1: window resize takes WIDTHxHEIGHT, each side 64 to 8192 pixels"},
        {"1 window resize 10x800", "t.txt:1: window resize takes WIDTHxHEIGHT, each side 64 to 8192 pixels"},
        {"1 window resize 1280x-800",
         "t.txt:1: window resize takes WIDTHxHEIGHT, each side 64 to 8192 pixels"},
        {"1 window resize 99999999999x800",
         "t.txt:1: window resize takes WIDTHxHEIGHT, each side 64 to 8192 pixels"},
        // Numbers far outside any int: refused, never cast.
        {"0 click J 1e38", "t.txt:1: click index must be a whole number from 1, got '1e38'"},
        {"0 click J 99999999999", "t.txt:1: click index must be a whole number from 1, got '99999999999'"},
        {"0 click J 2.5", "t.txt:1: click index must be a whole number from 1, got '2.5'"},
        {"1e400 quit", "t.txt:1: expected a time in seconds, got '1e400'"},
        {"inf quit", "t.txt:1: expected a time in seconds, got 'inf'"},
        {"1 stick nan 0", "t.txt:1: stick takes two numbers: horizontal and vertical"},
        // A long word is quoted by its start.
        {"1 " + std::string(5000, 'z'),
         "t.txt:1: unknown command 'zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz...'"},
    };
    for (auto& c : cases) {
        // A fresh string for each case, so a message left from the case before cannot satisfy the
        // comparison.
        std::string err;
        EXPECT_FALSE(ParseScript(c.text, "t.txt", &err)) << c.text;
        EXPECT_EQ(err, c.error);
    }
}

// A script file is read whole only when it is a file of a sane size: a folder, an endless device or a huge
// file is refused with the path and the reason.
TEST(ScriptTest, LoadingRefusesWhatIsNotAScriptFile) {
    // The folder serves twice: as a path to be refused itself, and as the place for the oversized
    // file.
    const std::string folder = ::testing::TempDir();
    const std::string big = folder + "/snoot_big_script.txt";
    {
        // The inner block closes the stream, so the whole file is on disk before LoadScript looks
        // at it.
        std::ofstream out(big, std::ios::binary);
        const std::string line = "0 release\n";
        // Writes until the total first passes the limit, by at most one line of 10 bytes. With a
        // limit of 25 the loop would run at 0, 10 and 20 and leave 30 bytes. Every line is a valid
        // command, so only the size gives a reason to refuse the file.
        for (size_t written = 0; written <= kMaxScriptBytes; written += line.size()) out << line;
    }
    // Each path is paired with a part of the message, not all of it, so the wording round the
    // reason may change freely.
    const std::pair<std::string, const char*> cases[] = {
        {folder, "is a folder"},
        {"/dev/zero", "is larger than"},
        {big, "is larger than"},
        {folder + "/no_such_script.txt", "cannot open the file"}};
    for (const auto& [path, says] : cases) {
        std::string err;
        EXPECT_FALSE(LoadScript(path, &err)) << path;
        EXPECT_NE(err.find(path), std::string::npos) << err;
        EXPECT_NE(err.find(says), std::string::npos) << err;
    }
    std::remove(big.c_str());
}

// The engine has to stay the first member: the initialisers of input and canvas use it, and
// members are built in the order they are declared.
struct ClickTest : ::testing::Test {
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    GameObject* canvas = engine.GetScene().CreateObject("Canvas");
    // One count for each button a test makes; the counter passed to MakeButton must be 0, 1 or 2.
    int clicks[3] = {0, 0, 0};

    // Makes a button of 200 by 100 reference pixels centred on the given point, so one at x 500
    // spans 400..600. Several may share a name. The order of the calls matters too, since a button
    // made later lies on top of an earlier one where they overlap.
    UiButton* MakeButton(const std::string& name, Vec2 at, int counter) {
        GameObject* o = engine.GetScene().CreateObject(name, canvas);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        o->AddComponent<UiRect>()->size = {200, 100};
        auto* b = o->AddComponent<UiButton>();
        // The callback holds a pointer to the fixture, which outlives the button because the
        // engine is one of its members. The counter is copied, as the parameter is gone when the
        // click comes.
        b->onClick.Subscribe([this, counter] { ++clicks[counter]; });
        return b;
    }
    // A derived fixture that overrides this has to call it first, as ScrollTest does, or its
    // widgets sit under an object without a Canvas.
    void SetUp() override { canvas->AddComponent<Canvas>(); }
};

TEST_F(ClickTest, ScriptClickTakesTheKthActiveButtonOfThatName) {
    MakeButton("Cell", {100, 100}, 0);
    UiButton* second = MakeButton("Cell", {400, 100}, 1);
    MakeButton("Cell", {700, 100}, 2);
    // With the middle button out of the count, "Cell 2" means the third one made, which is why
    // clicks[2] is expected to rise.
    second->GetGameObject().SetActive(false);  // inactive ones do not count
    std::string err;
    ScriptPlayer player(*ParseScript("0 click Cell 2\n", "t", &err));
    EXPECT_EQ(player.Apply(engine, nullptr), ScriptPlayer::Outcome::Continue);
    engine.Frame(1.0 / 60);  // the press and release reach the button as the frame samples input
    EXPECT_EQ(clicks[0], 0);
    EXPECT_EQ(clicks[2], 1);

    // Only two active buttons are left, so asking for a third fails the run instead of falling
    // back to another one.
    ScriptPlayer missing(*ParseScript("0 click Cell 3\n", "t", &err));
    EXPECT_EQ(missing.Apply(engine, nullptr), ScriptPlayer::Outcome::Failed);
}

// A button that exists but does not accept clicks is no error: the run goes on and the callback
// stays silent. This differs from a missing or covered button, which gives Failed.
TEST_F(ClickTest, ScriptClickOnANonInteractableButtonIsIgnored) {
    MakeButton("B", {100, 100}, 0)->interactable = false;
    std::string err;
    ScriptPlayer player(*ParseScript("0 click B\n", "t", &err));
    EXPECT_EQ(player.Apply(engine, nullptr), ScriptPlayer::Outcome::Continue);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(clicks[0], 0);
}

// A scripted click is a pointer press at the button's visible centre: whatever takes the press there in the
// window decides, and a click that cannot reach its button fails the run, naming button, point and taker.
TEST_F(ClickTest, ScriptClickIsHitTestedLikeThePointer) {
    struct Case {
        const char* name;
        Vec2 buttonAt;
        const char* cover;  // an element laid over the button's centre: "button", "panel" or none
        const char* error;  // the failure's text after "t line 1: click B: "; null: the click lands
    } cases[] = {
        {"free", {540, 960}, nullptr, nullptr},
        {"under another button",
         {540, 960},
         "button",
         "button Canvas/B: its centre (540, 960) is taken by Canvas/Over"},
        {"under a panel",
         {540, 960},
         "panel",
         "button Canvas/B: its centre (540, 960) is taken by Canvas/Over"},
        {"centre below the screen",
         {540, -30},
         nullptr,
         "button Canvas/B: its centre (540, -30) is off the screen"},
        {"centre right of the screen",
         {1100, 960},
         nullptr,
         "button Canvas/B: its centre (1100, 960) is off the screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the scene destroys the canvas along with the last case's buttons, so the
        // pointer has to be set to a new one before MakeButton uses it as a parent.
        engine.GetScene().Clear();
        canvas = engine.GetScene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        clicks[0] = clicks[1] = 0;
        MakeButton("B", c.buttonAt, 0);
        if (c.cover) {
            // MakeButton brings a rect and a callback of its own, while the panel starts as a bare
            // object and gets its parts below.
            GameObject* over = std::string(c.cover) == "button"
                                   ? &MakeButton("Over", c.buttonAt, 1)->GetGameObject()
                                   : engine.GetScene().CreateObject("Over", canvas);
            // The cover is shifted by 50 but still lies over the centre of B: at 590 it spans x
            // 490..690, which includes 540. The error must therefore name the centre of B, not
            // that of the cover.
            over->GetTransform().SetPosition({c.buttonAt.x + 50, c.buttonAt.y, 0});
            // Applies to the panel alone, since a button already has its rect.
            if (!over->GetComponent<UiRect>()) over->AddComponent<UiRect>()->size = {200, 100};
            if (std::string(c.cover) == "panel") over->AddComponent<UiImage>();
        }
        std::string err;
        ScriptPlayer player(*ParseScript("0 click B\n", "t", &err));
        auto outcome = player.Apply(engine, nullptr);
        // The frame runs after a failed click too, so that a press sent by mistake would show up
        // in the counters.
        engine.Frame(1.0 / 60);
        if (!c.error) {
            EXPECT_EQ(outcome, ScriptPlayer::Outcome::Continue);
            EXPECT_EQ(clicks[0], 1);
        } else {
            EXPECT_EQ(outcome, ScriptPlayer::Outcome::Failed);
            EXPECT_EQ(player.Error(), std::string("script line 1: click B: ") + c.error);
            // The sum covers both buttons: a refused click must reach neither B nor the one lying
            // over it.
            EXPECT_EQ(clicks[0] + clicks[1], 0);
        }
    }
}

// A list in a scroll area: its rows are pressed only where they show, and the wheel, a drag and the keys
// move it. A press that turns into a drag clicks nothing.
struct ScrollTest : ClickTest {
    // Both pointers are set in SetUp and owned by the scene.
    ScrollArea* area = nullptr;
    GameObject* content = nullptr;
    void SetUp() override {
        ClickTest::SetUp();
        GameObject* view = engine.GetScene().CreateObject("View", canvas);
        view->GetTransform().SetPosition({540, 900, 0});
        view->AddComponent<UiRect>()->size = {400, 300};  // y 750..1050: rows at 1000, 800 show at first
        content = engine.GetScene().CreateObject("Rows", view);
        area = view->AddComponent<ScrollArea>();
        area->content = content;
        for (int i = 0; i < 3; ++i) {
            GameObject* row = engine.GetScene().CreateObject("Row", content);
            // The rows land at y 1000, 800 and 600. Each is 100 high, so the second spans 750..850
            // and just fits above the view's lower edge, while the third spans 550..650 and is
            // hidden.
            row->GetTransform().SetPosition({540, 1000.0f - 200 * i, 0});
            row->AddComponent<UiRect>()->size = {200, 100};
            row->AddComponent<UiButton>()->onClick.Subscribe([this, i] { ++clicks[i]; });
        }
    }
    // Counts from 1, as the script's click does, and looks the row up on each call, so it gives
    // the place after any scrolling.
    float RowY(int k) { return FindButton(engine, "Row", k)->GetTransform().Position().y; }
};

TEST_F(ScrollTest, RowsArePressedOnlyWhereTheyShowAndTheListMovesEveryWay) {
    std::string err;
    ScriptPlayer hidden(*ParseScript("0 click Row 3\n", "t", &err));  // at y 600: below the area
    // A row outside the view fails the run even though its centre is on the screen.
    EXPECT_EQ(hidden.Apply(engine, nullptr), ScriptPlayer::Outcome::Failed);
    EXPECT_NE(hidden.Error().find("scrolled out"), std::string::npos) << hidden.Error();

    // The wheel call carries no position, so the pointer is first put at the middle of the area.
    input->PointerMove({540, 900});
    input->Wheel(-1);  // towards the player: later rows come up
    engine.Frame(1.0 / 60);
    EXPECT_GT(RowY(3), 600.0f);
    // Far more than the list can move, to check that it stops at the end of its content.
    input->Wheel(-20);  // no further than the last row
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(RowY(3), 800.0f);  // content 1050..550 in an area 1050..750: 200 px at most
    EXPECT_FLOAT_EQ(area->scroll, 200.0f);
    // Row 3 now sits at 800 and spans 750..850, inside the view, so the script that failed above
    // succeeds.
    ScriptPlayer shown(*ParseScript("0 click Row 3\n", "t", &err));
    EXPECT_EQ(shown.Apply(engine, nullptr), ScriptPlayer::Outcome::Continue);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(clicks[2], 1);

    // A drag down from a row moves the list back with the pointer and does not press the row.
    input->PointerDown({540, 800});
    input->PointerMove({540, 700});
    input->PointerUp({540, 650});
    engine.Frame(1.0 / 60);
    // The pointer went from 800 down to 650, and the list follows it one to one: 200 - 150 leaves
    // 50.
    EXPECT_FLOAT_EQ(area->scroll, 50.0f);
    // Row 3 moved with the pointer and is at y 650, right under the release. Only the drag keeps
    // this from being a click, not the place where it ended.
    EXPECT_EQ(clicks[2], 1);
    EXPECT_EQ(clicks[1], 0);

    // Held keys scroll at a steady speed while no joystick is in play.
    input->SetKey(Key::Up, true);
    // Half a second of frames, more than enough to cover the remaining 50 pixels, so the list also
    // has to stop at its start.
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(area->scroll, 0.0f);
    // Up is let go before S goes down, since the two keys move the list in opposite directions.
    input->SetKey(Key::Up, false);
    input->SetKey(Key::S, true);
    engine.Frame(1.0 / 60);
    EXPECT_GT(area->scroll, 0.0f);
}

TEST_F(ClickTest, PointerClickGoesToTheTopMostButtonUnderIt) {
    MakeButton("Under", {500, 500}, 0);
    MakeButton("Over", {520, 500}, 1);  // later in the tree: drawn on top
    // The point lies inside both rects, x 400..600 and x 420..620, so the order in the tree has to
    // decide.
    input->PointerDown({510, 500});
    input->PointerUp({510, 500});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(clicks[0], 0);
    EXPECT_EQ(clicks[1], 1);
}

TEST_F(ClickTest, APanelOverAButtonBlocksItAndReleaseOutsideCancels) {
    MakeButton("B", {500, 500}, 0);
    input->PointerDown({500, 500});
    // A click needs the release on the button as well as the press.
    input->PointerUp({900, 900});  // dragged off before release
    engine.Frame(1.0 / 60);
    EXPECT_EQ(clicks[0], 0);
    // Created after the button under the same canvas, so it lies on top. It has an image but no
    // button, and still keeps the press from going through.
    GameObject* panel = engine.GetScene().CreateObject("Panel", canvas);
    panel->GetTransform().SetPosition({500, 500, 0});
    panel->AddComponent<UiRect>()->size = {1000, 1000};
    panel->AddComponent<UiImage>();
    input->PointerDown({500, 500});
    input->PointerUp({500, 500});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(clicks[0], 0);
}

// The diagonal (1, 1) has length 1.414 and is scaled to 0.7071 on each axis, which keeps its
// direction. The tiny 0.01 is taken as rest and gives zero, while 0.5 passes unchanged.
TEST(JoystickTest, AxesAreClampedToTheUnitCircle) {
    Engine engine;
    auto* j = engine.GetScene().CreateObject("J")->AddComponent<Joystick>();
    struct Case {
        Vec2 in;
        Vec2 out;
    } cases[] = {
        {{0.5f, 0}, {0.5f, 0}}, {{1, 1}, {0.70710677f, 0.70710677f}}, {{3, 0}, {1, 0}}, {{0.01f, 0}, {0, 0}}};
    for (auto& c : cases) {
        // Sets the state directly, so the clamping is tested without an input system or a frame.
        internal::EngineAccess::SetJoystickState(*j, true, c.in);
        EXPECT_NEAR(j->Horizontal(), c.out.x, 1e-5f);
        EXPECT_NEAR(j->Vertical(), c.out.y, 1e-5f);
        EXPECT_LE(j->Direction().Length(), 1.0f + 1e-6f);
    }
    // An untouched stick must read zero whatever axes come with it, here a full push to the right.
    internal::EngineAccess::SetJoystickState(*j, false, {1, 0});
    EXPECT_FALSE(j->IsTouched());
    EXPECT_EQ(j->Direction(), (Vec2{}));
}

// A stick area over the top half of the reference screen, on a canvas of its own.
Joystick* AddStickArea(Engine& engine) {
    GameObject* canvas = engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* area = engine.GetScene().CreateObject("Stick", canvas);
    // With the size below, the area spans x 0..1080 and y 0..1000, so the presses at (300, 300) in
    // the tests start on it.
    area->GetTransform().SetPosition({540, 500, 0});
    area->AddComponent<UiRect>()->size = {1080, 1000};
    return area->AddComponent<Joystick>();
}

TEST(JoystickTest, DraggingFromWhereThePointerWentDown) {
    Engine engine;
    auto* input = engine.AddSystem(std::make_unique<InputSystem>());
    Joystick* j = AddStickArea(engine);
    // Fixes the scale of the drag: 50 pixels up with a radius of 100 gives a vertical axis of 0.5.
    j->radius = 100;
    input->PointerDown({300, 300});
    input->PointerMove({300, 350});
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(j->IsTouched());
    EXPECT_NEAR(j->Vertical(), 0.5f, 1e-5f);
    // The centre is the point of the press, not the middle of the area at (540, 500).
    EXPECT_EQ(j->Centre(), (Vec2{300, 300}));
    input->PointerUp({300, 350});
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(j->IsTouched());
}

// Every way of steering touches the stick, but only a pointer gives it a centre: the base and the knob are
// drawn where the pointer went down, and never (at the corner) for keys, a gamepad or a script.
TEST(JoystickTest, OnlyAPointerMakesTheStickDrawn) {
    enum class Source { Pointer, Keys, Gamepad, Script };
    struct Case {
        const char* name;
        Source source;
        bool drawn;
    } cases[] = {{"pointer", Source::Pointer, true},
                 {"keys", Source::Keys, false},
                 {"gamepad", Source::Gamepad, false},
                 {"script", Source::Script, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        auto* input = engine.AddSystem(std::make_unique<InputSystem>());
        Joystick* j = AddStickArea(engine);
        switch (c.source) {
            case Source::Pointer:
                input->PointerDown({300, 300});
                input->PointerMove({300, 400});
                break;
            case Source::Keys:
                input->SetKey(Key::Up, true);
                break;
            case Source::Gamepad:
                input->SetGamepadStick({0, 1});
                break;
            case Source::Script:
                input->SetScriptStick(Vec2{0, 1});
                break;
        }
        engine.Frame(1.0 / 60);
        // All four sources must steer the stick alike; they differ only in whether a pointer holds
        // it.
        ASSERT_TRUE(j->IsTouched());
        EXPECT_GT(j->Vertical(), 0.5f);
        EXPECT_EQ(j->IsHeldByPointer(), c.drawn);

        std::string err;
        // This render system is not added to the engine. It only turns the scene into a draw list,
        // which can be read without drawing a frame.
        RenderSystem render(Renderer::CreateHeadless(&err), 540, 960);
        DrawList list;
        render.BuildDrawList(engine.GetScene(), nullptr, 540, 960, true, list);
        std::vector<Vec2> circles;
        for (const DrawList::Command& cmd : list.Commands())
            if (cmd.kind == DrawList::Kind::Circle) circles.push_back(list.CircleAt(cmd.index).center);
        if (!c.drawn) {
            EXPECT_TRUE(circles.empty());
            continue;
        }
        // Stops here on a wrong count, because both circles are read by index below.
        ASSERT_EQ(circles.size(), 2u);  // base and knob
        // Reference (300, 300) is frame (150, 960 - 150) at half size.
        EXPECT_NEAR(circles[0].x, 150, 0.5f);
        EXPECT_NEAR(circles[0].y, 810, 0.5f);
        // Frame coordinates grow downwards, unlike the reference, so a smaller y is higher on the
        // screen.
        EXPECT_LT(circles[1].y, circles[0].y);  // the knob sits up the screen, towards the drag
    }
}

}  // namespace
