// Keyboard and gamepad focus over the UI: which buttons can take the focus now, where the focus goes for an
// arrow, Tab or Shift+Tab, and which button Escape (a gamepad's B) presses as "back".
//
// A button can take the focus when a pointer press could reach it: active, interactable, and the top-most
// element at the centre of the part of it that shows, so the buttons under an open panel are left out. A
// button in a scroll area counts while the area itself can be reached, even when scrolled out of sight (the
// area scrolls to it when it takes the focus).
#pragma once

#include <vector>

#include <snoot/ui.h>

namespace snoot {

class Scene;

enum class FocusMove { Left, Right, Up, Down, Next, Previous };

// The buttons that can take the focus, in reading order: top to bottom, then left to right within a row.
std::vector<UiButton*> FocusableButtons(Scene& scene);
// Where the focus starts: the first button marked focusFirst, else the first in reading order; nullptr
// when there is none.
UiButton* FirstFocus(const std::vector<UiButton*>& buttons);
// Where the focus goes from `from` (one of `buttons`, or nullptr: the first focus). An arrow goes
// to the nearest button that way, preferring one straight ahead; when there is none it stays. Tab and
// Shift+Tab step through the reading order and wrap round.
UiButton* MoveFocus(const std::vector<UiButton*>& buttons, UiButton* from, FocusMove move);
// The first back button among them, or nullptr (an open panel covers the back buttons under it).
UiButton* BackButton(const std::vector<UiButton*>& buttons);
// Scrolls the scroll area a button lies in, if any, just enough to show the whole button.
void ScrollIntoView(UiButton& button);

}  // namespace snoot
