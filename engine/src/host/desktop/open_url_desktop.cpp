// The desktop's browser, through xdg-open.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/platform_url.h"

namespace snoot::internal {

void OpenInBrowser(const std::string& url) {
    // fork/exec without a shell: the address is one argument, never interpreted.
    pid_t pid = fork();
    if (pid == 0) {
        pid_t grandchild = fork();  // double fork: the browser is not our child, no zombie to reap
        if (grandchild == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(0);
    }
    if (pid > 0) waitpid(pid, nullptr, 0);
}

}  // namespace snoot::internal
