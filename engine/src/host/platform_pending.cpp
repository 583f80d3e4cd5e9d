// Until the renderer is wired, a host draws nothing.
#include <snoot/engine.h>

#include "host_internal.h"

namespace snoot {

void InstallRenderer(Host::Impl&) {}

bool TakeScreenshot(Host::Impl&, const std::string&, std::string* error) {
    if (error) *error = "this build draws nothing yet";
    return false;
}

RunResult RunWindow(Host::Impl& h, ScriptPlayer*, const std::function<std::optional<double>()>&) {
    h.engine->GetLog().Error("this build has no window yet; use --headless");
    return RunResult{1, 0, false};
}

}  // namespace snoot
