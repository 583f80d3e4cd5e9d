// Opening an address for the player: in their browser (a desktop), or in a new tab of the page's own.
#pragma once

#include <string>

namespace snoot::internal {

// Returns at once; the address is passed as it is, never read by a shell.
void OpenInBrowser(const std::string& url);

}  // namespace snoot::internal
