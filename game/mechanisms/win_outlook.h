// WinOutlook: whether the level being played can still be won, judged from what is left of it — the cheap,
// certain half of the stuck check that the game's "Stuck? Try again" prompt and explore's soft-lock search
// share. It calls a level lost only when a win is plainly out of reach: fewer live win objects (monsters not
// killed, slices not taken) are left inside the play area than the level still needs, or a monster level has
// nothing left inside it that kills monsters. Anything that merely looks hard stays "possible".
#pragma once

#include <string>

namespace snoot {
class GameObject;
class Scene;
}  // namespace snoot

namespace Level {

// Where things still count: between the outer sides of the screen's fences and above their bottom, with a
// margin. Without fences (a test level) every place counts.
struct PlayArea {
    bool bounded = false;
    float left = 0, right = 0, bottom = 0;  // world units
    bool Contains(const snoot::GameObject& object) const;
};
PlayArea FindPlayArea(const snoot::Scene& scene);

struct WinOutlook {
    bool possible = true;
    int needed = 0;      // win objects still to take
    int left = 0;        // live win objects inside the play area
    int killers = 0;     // things inside the play area that kill monsters (monster levels only)
    std::string reason;  // why not, in a developer's words (empty while possible)
};
WinOutlook AssessWin(const snoot::Scene& scene);

}  // namespace Level
