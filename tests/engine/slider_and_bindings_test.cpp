// The slider widget (a pointer drag sets it, live, and it shows its value), the key bindings (keys by their
// place on the board, several inputs to one key, a capture that takes the next input) and the particle share.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/input.h>
#include <snoot/input_system.h>
#include <snoot/key_bindings.h>
#include <snoot/render.h>
#include <snoot/render_system.h>
#include <snoot/renderer.h>
#include <snoot/ui.h>

using namespace snoot;

namespace {

// A slider built from a track, a fill and a knob on one canvas. Its tests inject pointer events,
// run a frame so that the slider sees them, then read its value and the list of values it
// reported.
struct SliderTest : ::testing::Test {
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    GameObject* canvas = engine.GetScene().CreateObject("Canvas");
    UiSlider* slider = nullptr;
    UiImage* fill = nullptr;
    GameObject* knob = nullptr;
    // Every value the slider reported, in order, so a test can check for missing and surplus
    // reports as well as for the values.
    std::vector<float> heard;

    void SetUp() override {
        canvas->AddComponent<Canvas>();
        GameObject* o = engine.GetScene().CreateObject("Slider", canvas);
        o->GetTransform().SetPosition({540, 1000, 0});
        o->AddComponent<UiRect>()->size = {400, 100};  // the track spans x 340..740
        o->AddComponent<UiImage>();
        // Fill and knob are children of the slider's object and are created without a position of
        // their own, so they start from the slider's place.
        GameObject* f = engine.GetScene().CreateObject("Fill", o);
        f->AddComponent<UiRect>()->size = {400, 30};
        fill = f->AddComponent<UiImage>();
        // The fill lies over the track and must not take presses meant for the slider.
        fill->raycastTarget = false;
        knob = engine.GetScene().CreateObject("Knob", o);
        knob->AddComponent<UiRect>()->size = {60, 60};
        knob->AddComponent<UiImage>();  // a press on the knob is a press on the slider
        slider = o->AddComponent<UiSlider>();
        slider->fill = fill;
        slider->knob = knob;
        // Subscribed before the first frame. The drag test compares the whole list without
        // clearing it, so that frame must not report anything.
        slider->onValueChanged.Subscribe([this](float v) { heard.push_back(v); });
        engine.Frame(1.0 / 60);
    }
};

// The value is the pointer's place across the track, (x - 340) / 400, held within 0..1. So x 440
// gives 0.25, x 640 gives 0.75, and x 100, which would be negative, gives 0.
TEST_F(SliderTest, APointerDragSetsTheValueAsItMoves) {
    input->PointerDown({440, 1000});  // a quarter across
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(slider->value, 0.25f);
    EXPECT_TRUE(slider->IsDragged());
    input->PointerMove({640, 1200});  // off the track upwards: only the place across counts
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(slider->value, 0.75f);
    input->PointerMove({100, 1000});  // past the left end
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(slider->value, 0.0f);
    // The place of the release counts as a last move: from 0 the value goes to (540 - 340) / 400 =
    // 0.5.
    input->PointerUp({540, 1000});
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
    EXPECT_FALSE(slider->IsDragged());
    // One report for each change, in order, and none for the press or release as such.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 0.0f, 0.5f}));
    // It shows what it holds.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
    // The knob sits where the value lies on the track: 340 + 0.5 * 400 = 540.
    EXPECT_FLOAT_EQ(knob->GetTransform().Position().x, 540.0f);
    // A move without a press on it moves nothing.
    input->PointerMove({700, 1000});
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
}

TEST_F(SliderTest, PressesOnTheKnobCountButNotOnADisabledSlider) {
    // The knob now spans y 920..1080 and the track's rect only 950..1050, so the press at 1070 can
    // land on the knob alone.
    knob->GetComponent<UiRect>()->size = {160, 160};  // reaches past the track's rect, above and below
    slider->SetValue(0.5f);                           // the knob at x 540
    // Drops the report made by SetValue, leaving only what the pointer causes.
    heard.clear();
    input->PointerDown({560, 1070});  // on the knob, above the track's rect
    input->PointerUp({560, 1070});
    engine.Frame(1.0 / 60);
    // The value follows the pointer, (560 - 340) / 400 = 0.55, even though the press was off the
    // knob's middle. It is not rounded to the step of 0.1 that Nudge moves by.
    EXPECT_FLOAT_EQ(slider->value, 0.55f);
    slider->interactable = false;
    // The left end of the track, which would set 0 if the slider still took input.
    input->PointerDown({340, 1000});
    input->PointerUp({340, 1000});
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(slider->value, 0.55f);
    EXPECT_EQ(heard, std::vector<float>{0.55f});
}

TEST_F(SliderTest, SetAndNudgeClampRoundToTheStepAndTellOnlyOfChanges) {
    struct Case {
        float start;
        int steps;
        float expected;
    };
    // A step is 0.1, and the result stays within 0..1: 0.3 with two steps gives 0.5, while 0.97
    // with one would be 1.07 and ends at 1.
    const Case nudges[] = {{0.97f, 1, 1.0f}, {0.5f, -1, 0.4f}, {0.04f, -1, 0.0f},
                           {0.0f, -3, 0.0f}, {0.3f, 2, 0.5f},  {1.0f, 5, 1.0f}};
    for (const Case& c : nudges) {
        slider->SetValue(c.start);
        slider->Nudge(c.steps);
        EXPECT_NEAR(slider->value, c.expected, 1e-6f) << c.start << " " << c.steps;
    }
    // NaN compares false with everything, so an ordinary clamp may let it through; here it has to
    // become 0. It follows the case that leaves 1, which shows that 0 is really set and not merely
    // left over.
    const std::pair<float, float> sets[] = {{-1.0f, 0.0f}, {2.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& [set, kept] : sets) {
        slider->SetValue(set);
        EXPECT_EQ(slider->value, kept) << set;
    }
    heard.clear();
    // The last case above left the value at 0, so this changes nothing and must not be reported.
    slider->SetValue(0.0f);  // already 0
    EXPECT_TRUE(heard.empty());
}

// A code without a name of its own is written as # and its number, so 300 survives the trip to
// text and back.
TEST(KeyBindings, ScancodeNamesGoBothWays) {
    const std::pair<int, const char*> cases[] = {{Scancode::A, "A"},
                                                 {Scancode::Z, "Z"},
                                                 {Scancode::Digit1, "1"},
                                                 {Scancode::Digit0, "0"},
                                                 {Scancode::F1, "F1"},
                                                 {Scancode::F12, "F12"},
                                                 {Scancode::Left, "Left"},
                                                 {Scancode::Escape, "Escape"},
                                                 {Scancode::Space, "Space"},
                                                 {Scancode::KeypadEnter, "Keypad Enter"},
                                                 {300, "#300"}};
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(ScancodeName(code), name);
        EXPECT_EQ(ScancodeFromName(name), code) << name;
    }
    // A name must be complete to count: no digits, a negative or too large number, a trailing
    // letter and an unknown word all give -1.
    for (const char* bad : {"", "#", "#-1", "#9999", "#4x", "Nope"})
        EXPECT_EQ(ScancodeFromName(bad), -1) << bad;
    // Walks through all the buttons by value, so a new one without a name that reads back fails
    // here. Count ends the list and is also the answer for an unknown name.
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
        EXPECT_EQ(PadButtonFromName(PadButtonName(static_cast<PadButton>(b))), static_cast<PadButton>(b));
    EXPECT_EQ(PadButtonFromName("Z"), PadButton::Count);
}

struct BindingsTest : ::testing::Test {
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    // A key let go before a frame sampled it is still held for one frame, then let go.
    void Settle() {
        engine.Frame(1.0 / 60);
        engine.Frame(1.0 / 60);
    }
};

// One input may hold several keys and one key may have several inputs. The A place holds both
// Key::A and Key::Left, so letting it go ends the first but not the second.
TEST_F(BindingsTest, AKeyStaysHeldWhileAnyOfItsInputsIs) {
    // By default the A key's place and the left arrow both make Left held.
    input->SetScancode(Scancode::Letter('A'), true);
    input->SetScancode(Scancode::Left, true);
    EXPECT_TRUE(input->KeyHeld(Key::Left));
    EXPECT_TRUE(input->KeyHeld(Key::A));
    input->SetScancode(Scancode::Letter('A'), false);
    Settle();
    EXPECT_TRUE(input->KeyHeld(Key::Left)) << "the arrow still holds it";
    EXPECT_FALSE(input->KeyHeld(Key::A));
    input->SetScancode(Scancode::Left, false);
    Settle();
    EXPECT_FALSE(input->KeyHeld(Key::Left));
    // The pad's buttons go through the same table.
    input->SetPadButton(PadButton::Start, true);
    // A press shows in KeyHeld at once, before any frame has run; only the release needs Settle.
    EXPECT_TRUE(input->KeyHeld(Key::Escape));
    input->SetPadButton(PadButton::Start, false);
    Settle();
    EXPECT_FALSE(input->KeyHeld(Key::Escape));
    // Letting the button go does not change the last device; the next press on the keyboard does.
    EXPECT_EQ(input->LastDevice(), InputDevice::Gamepad);
    input->SetScancode(Scancode::Space, true);
    EXPECT_EQ(input->LastDevice(), InputDevice::Keyboard);
}

TEST_F(BindingsTest, NewBindingsTakeOverAtOnce) {
    // Starts from the defaults, so every key that is not set below keeps its usual inputs.
    KeyBindings b = KeyBindings::Defaults();
    // Set replaces the key's inputs instead of adding to them: the A place no longer holds
    // Key::Left afterwards.
    b.Set(Key::Left, {Scancode::Letter('J')}, {PadButton::LeftShoulder});
    b.Set(Key::Action1, {Scancode::Letter('R')}, {});
    input->SetScancode(Scancode::Letter('J'), true);
    EXPECT_FALSE(input->KeyHeld(Key::Left)) << "not bound yet";
    // J is already down at this point, and the new table must be applied to inputs being held, not
    // just to later presses.
    input->SetBindings(b);
    EXPECT_TRUE(input->KeyHeld(Key::Left)) << "what is held counts at once";
    input->SetScancode(Scancode::Letter('J'), false);
    Settle();
    struct Case {
        int scancode;
        Key key;
        bool held;
    };
    // The first and last case press the same place: it has lost Key::Left but still holds Key::A,
    // whose own binding was not touched.
    for (const Case c :
         {Case{Scancode::Letter('A'), Key::Left, false}, Case{Scancode::Letter('R'), Key::Action1, true},
          Case{Scancode::Letter('A'), Key::A, true}}) {
        input->SetScancode(c.scancode, true);
        EXPECT_EQ(input->KeyHeld(c.key), c.held) << ScancodeName(c.scancode);
        input->SetScancode(c.scancode, false);
        // Lets the release take full effect, so that no key is still held when the next case
        // starts.
        Settle();
    }
}

TEST_F(BindingsTest, ACaptureTakesTheNextInputAndNothingElseSeesIt) {
    input->BeginCapture();
    EXPECT_TRUE(input->IsCapturing());
    // Escape is captured like any other key and does not act as a cancel.
    input->SetScancode(Scancode::Escape, true);
    EXPECT_FALSE(input->KeyHeld(Key::Escape));
    input->SetScancode(Scancode::Escape, false);
    // Stops the test when nothing was captured, since the next line reads through the result.
    ASSERT_TRUE(input->Captured());
    EXPECT_EQ(input->Captured()->scancode, Scancode::Escape);
    EXPECT_FALSE(input->IsCapturing());
    input->BeginCapture();
    EXPECT_FALSE(input->Captured()) << "a new capture forgets the last";
    input->SetPadButton(PadButton::Y, true);
    ASSERT_TRUE(input->Captured());
    // A scancode of -1 marks a capture that came from the pad, so the button is the part to read.
    EXPECT_EQ(input->Captured()->scancode, -1);
    EXPECT_EQ(input->Captured()->button, PadButton::Y);
    input->SetPadButton(PadButton::Y, false);
    input->BeginCapture();
    input->CancelCapture();
    // The key that the first capture swallowed now works normally, as cancelling ended the
    // capture.
    input->SetScancode(Scancode::Escape, true);
    EXPECT_TRUE(input->KeyHeld(Key::Escape)) << "a cancelled capture takes nothing";
    EXPECT_FALSE(input->Captured());
}

// The share thins out what is kept, not what is drawn from the random source. Anything that takes
// random numbers after a burst therefore gets the same ones whatever the share is.
TEST(ParticleShare, ABurstKeepsAnEvenShareAndDrawsTheSameRandomNumbers) {
    for (float share : {1.0f, 0.25f, 0.0f}) {
        Engine engine;
        std::string error;
        auto renderer = Renderer::CreateHeadless(&error);
        ASSERT_TRUE(renderer) << error;
        auto* rs = engine.AddSystem(std::make_unique<RenderSystem>(std::move(renderer), 54, 96));
        rs->particleShare = share;
        // Both engines get the same seed, so their next numbers agree only if both have drawn
        // equally often.
        engine.GetRandom().Seed(7);
        auto* burst = engine.GetScene().CreateObject("Burst")->AddComponent<ParticleEffect>();
        burst->count = 16;
        burst->Play();
        // Of 16 particles the shares keep 16, 4 and 0.
        EXPECT_EQ(burst->Particles().size(), static_cast<size_t>(std::lround(16 * share))) << share;
        // The random source moved as far as a whole burst moves it.
        Engine whole;
        whole.GetRandom().Seed(7);
        // Stands in for a full burst: 32 draws are two for each of the 16 particles. If a particle
        // comes to use more or fewer numbers, this count has to change with it.
        for (int i = 0; i < 32; ++i) whole.GetRandom().Range(0.0f, 1.0f);
        EXPECT_EQ(engine.GetRandom().Range(0, 1 << 30), whole.GetRandom().Range(0, 1 << 30)) << share;
    }
}

}  // namespace
