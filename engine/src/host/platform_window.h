// How the platform's window differs where the game must notice.
#pragma once

namespace snoot::internal {

// Whether a hidden window means the player has gone away: a browser hides the page for another tab or the
// phone's home screen, while a desktop hides and shows its window around a change to fullscreen.
bool HiddenMeansAway();

}  // namespace snoot::internal
