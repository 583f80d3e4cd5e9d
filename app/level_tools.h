// The level tools of the snoot executable: `snoot solve` (searches joystick input until a level is won or
// lost), `snoot explore` (a fixed battery of simple inputs, and an estimated difficulty) and `snoot
// tolerance` (how many slightly mistimed or misaimed copies of the recorded win still win).
#pragma once

#include <string>
#include <vector>

namespace App {

// `args` are the words after the command name. Returns the process exit status.
int RunLevelTool(const std::string& command, const std::vector<std::string>& args);

}  // namespace App
