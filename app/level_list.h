// The main scene's level list as files, and the recorded scripts that go with each level. A level's
// scripts are named after its file (levels/level07.json: solutions/level07.win.txt and .lose.txt), so the
// list can be reordered without renaming them.
#pragma once

#include <string>
#include <vector>

namespace App {

// The level files of the scene's level list, as written there (relative to the content folder); empty
// when the scene cannot be read or has no list.
std::vector<std::string> LevelListFiles(const std::string& contentDir, const std::string& scene);

// content/solutions/<level file's stem>.<outcome>.txt for the list's `index`-th level ("" when the list
// has no such level). `outcome` is "win" or "lose".
std::string SolutionFile(const std::string& contentDir, const std::string& scene, int index,
                         const char* outcome);
// The same for a list read once already (LevelListFiles), for commands that ask for every level's.
std::string SolutionFile(const std::string& contentDir, const std::vector<std::string>& levelFiles, int index,
                         const char* outcome);

}  // namespace App
