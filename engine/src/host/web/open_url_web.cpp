// The page opens an address in a new tab, cut off from the game's page.
#include <emscripten.h>

#include "host/platform_url.h"

namespace snoot::internal {

void OpenInBrowser(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
}

}  // namespace snoot::internal
