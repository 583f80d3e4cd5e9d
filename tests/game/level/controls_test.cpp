// The player's controls: defaults by key position, swapping an input another action has, the inputs the
// menus keep, the stored form read back (and read leniently), and the engine bindings made from them.
#include <gtest/gtest.h>

#include <snoot/key_bindings.h>

#include "game/level/controls.h"

using Level::ControlAction;
using Level::Controls;
namespace Sc = snoot::Scancode;

namespace {

TEST(Controls, DefaultsSitUnderTheLeftHandByPlace) {
    const Controls c = Controls::Defaults();
    // The places of W, A, S and D on a US board: on AZERTY the same places print Z, Q, S and D.
    EXPECT_EQ(c.Of(ControlAction::SteerUp).scancode, 26);
    // Plain numbers fix the codes themselves; written with Sc::Letter, the check would follow any
    // mistake in that function.
    EXPECT_EQ(c.Of(ControlAction::SteerLeft).scancode, 4);
    EXPECT_EQ(c.Of(ControlAction::SteerDown).scancode, 22);
    EXPECT_EQ(c.Of(ControlAction::SteerRight).scancode, 7);
    EXPECT_EQ(c.Of(ControlAction::PauseBack).scancode, Sc::Escape);
    EXPECT_EQ(c.Of(ControlAction::PauseBack).button, snoot::PadButton::Start);
}

TEST(Controls, AnInputAnotherActionHasIsSwappedAndTheMenusKeysAreRefused) {
    Controls c = Controls::Defaults();
    // SteerLeft holds A and asks for D, which SteerRight holds. The two trade places, so no action
    // is left without a key and no key serves two actions.
    ASSERT_TRUE(c.AssignKey(ControlAction::SteerLeft, Sc::Letter('D')));
    EXPECT_EQ(c.Of(ControlAction::SteerLeft).scancode, Sc::Letter('D'));
    EXPECT_EQ(c.Of(ControlAction::SteerRight).scancode, Sc::Letter('A')) << "swapped";
    // Buttons swap by the same rule: Hint gives up X and takes Y, and Restart, which had Y, gets
    // X.
    ASSERT_TRUE(c.AssignButton(ControlAction::Hint, snoot::PadButton::Y));
    EXPECT_EQ(c.Of(ControlAction::Restart).button, snoot::PadButton::X);
    // A refused assignment must change nothing at all, so the whole object is compared with this
    // copy after the refusals.
    const Controls before = c;
    // Besides the menus' keys, -1 and Sc::Count are the values just outside the valid scancodes at
    // either end.
    for (int refused : {Sc::Return, Sc::KeypadEnter, Sc::Tab, -1, Sc::Count})
        EXPECT_FALSE(c.AssignKey(ControlAction::Hint, refused)) << refused;
    for (snoot::PadButton refused : {snoot::PadButton::A, snoot::PadButton::B, snoot::PadButton::Count})
        EXPECT_FALSE(c.AssignButton(ControlAction::Hint, refused));
    // Count marks the end of the actions and is not one itself, so even a free key is refused.
    EXPECT_FALSE(c.AssignKey(ControlAction::Count, Sc::Letter('Q')));
    EXPECT_EQ(c, before);
}

TEST(Controls, TheStoredFormReadsBackAndBadEntriesKeepTheirDefaults) {
    Controls c = Controls::Defaults();
    ASSERT_TRUE(c.AssignKey(ControlAction::Restart, Sc::F1 + 4));
    ASSERT_TRUE(c.AssignButton(ControlAction::SteerUp, snoot::PadButton::LeftShoulder));
    std::string why;
    // Reads back one changed key and one changed button, and the untouched defaults with them.
    EXPECT_EQ(Controls::FromText(c.ToText(), &why), c);
    EXPECT_EQ(why, "");
    struct Case {
        const char* text;
        bool defaults;
        const char* complaint;
    };
    // An unknown action is skipped without complaint. Return is a real key name, but the menus
    // keep it, so it is reported just like an unreadable one.
    const Case cases[] = {
        {"", true, ""},
        {"not json", true, "not a JSON object"},
        {"[1,2]", true, "not a JSON object"},
        {R"({"Hint":{"key":"Return","pad":"X"}})", true, "Hint: no key"},
        {R"({"Hint":{"key":"H","pad":"B"}})", true, "Hint: no pad button"},
        {R"({"Hint":7})", true, "Hint: no key"},
        {R"({"Unknown":{"key":"Q"}})", true, ""},
    };
    for (const Case& k : cases) {
        std::string w;
        const Controls read = Controls::FromText(k.text, &w);
        EXPECT_EQ(read == Controls::Defaults(), k.defaults) << k.text;
        EXPECT_NE(w.find(k.complaint), std::string::npos) << k.text << ": " << w;
        // An empty complaint is found in any string, so the check above proves nothing for these
        // cases; here the message itself must be empty.
        if (std::string(k.complaint).empty()) {
            EXPECT_EQ(w, "") << k.text;
        }
    }
    // One bad action does not cost the good ones.
    const Controls mixed =
        Controls::FromText(R"({"Hint":{"key":"K","pad":"Nope"},"Restart":{"key":"#300","pad":"Y"}})");
    // Key and button are judged separately: K is taken although "Nope" is no button, and Hint
    // keeps its default X. In the next entry "#300" gives a scancode by number.
    EXPECT_EQ(mixed.Of(ControlAction::Hint).scancode, Sc::Letter('K'));
    EXPECT_EQ(mixed.Of(ControlAction::Hint).button, snoot::PadButton::X);
    EXPECT_EQ(mixed.Of(ControlAction::Restart).scancode, 300);
}

TEST(Controls, TheEngineBindingsKeepTheArrowsTheDpadAndBack) {
    Controls c = Controls::Defaults();
    ASSERT_TRUE(c.AssignKey(ControlAction::SteerLeft, Sc::Letter('J')));
    ASSERT_TRUE(c.AssignButton(ControlAction::PauseBack, snoot::PadButton::Back));
    const snoot::KeyBindings b = c.ToKeyBindings();
    // The fixed arrow comes first and the player's key second. The extra parentheses keep the
    // comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(b.Scancodes(snoot::Key::Left), (std::vector<int>{Sc::Left, Sc::Letter('J')}));
    // DpadLeft appears twice, once as the fixed binding and once as SteerLeft's own default
    // button; duplicates are not removed.
    EXPECT_EQ(b.Buttons(snoot::Key::Left),
              (std::vector<snoot::PadButton>{snoot::PadButton::DpadLeft, snoot::PadButton::DpadLeft}));
    // B is fixed for Escape, while Back has replaced the default Start.
    EXPECT_EQ(b.Buttons(snoot::Key::Escape),
              (std::vector<snoot::PadButton>{snoot::PadButton::B, snoot::PadButton::Back}));
    // Restart has no fixed input, so the player's key stands alone.
    EXPECT_EQ(b.Scancodes(Level::kRestartKey), std::vector<int>{Sc::Letter('R')});
    EXPECT_EQ(b.KeysOf(Sc::Letter('A')), std::vector<snoot::Key>{snoot::Key::A}) << "A no longer steers";
}

}  // namespace
