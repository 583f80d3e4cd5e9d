// Where a level's recorded solutions live: content/solutions/NAME.win.txt and NAME.lose.txt, NAME the level
// file's own name (levels/level31.json: level31.win.txt), so a level keeps its scripts wherever the list
// puts it.
#pragma once

#include <string>

namespace App {

// The solution file of the level at `index` of the level list in `scene` (a content path) for `outcome`
// ("win" or "lose"). A level the list does not name is looked up by its index (level03.win.txt for index 3).
std::string SolutionFile(const std::string& contentDir, const std::string& scene, int index,
                         const char* outcome);

}  // namespace App
