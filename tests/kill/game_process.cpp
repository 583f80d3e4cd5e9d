/*
 * Starts the game as a child process with its output sent to a log, then follows it through _pid
 * and _status. Reaped alone sets _status once waitpid has collected the child, so repeated calls
 * to Running, Kill or Wait neither signal nor wait on a pid the system may have reused.
 */
#include "game_process.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace KillTest {

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& home, const std::string& logPath) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The child's environment is made before the fork: between fork and exec only async-signal-safe calls.
    std::vector<std::string> env{"HOME=" + home, "XDG_DATA_HOME=" + home, "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0 &&
            std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    _pid = fork();
    // The parent and a failed fork (-1) leave here; what follows runs in the child alone.
    if (_pid != 0) return;
    int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (log >= 0) {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
    }
    execve(program.c_str(), argv.data(), envp.data());
    // Reached only when execve fails; _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
}

GameProcess::~GameProcess() {
    if (_pid > 0 && _status < 0) Kill();
}

void GameProcess::Reaped(int waitStatus) {
    // Exit code 3 gives 3, death by SIGKILL (9) gives 137; neither is negative, so -1 can mean not
    // reaped yet.
    _status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

bool GameProcess::Running() {
    if (_pid <= 0 || _status >= 0) return false;
    int waitStatus = 0;
    if (waitpid(_pid, &waitStatus, WNOHANG) != _pid) return true;
    Reaped(waitStatus);
    return false;
}

void GameProcess::Kill() {
    if (!Running()) return;
    kill(_pid, SIGKILL);
    Wait();
}

int GameProcess::Wait() {
    if (_pid <= 0) return -1;
    if (_status >= 0) return _status;
    int waitStatus = 0;
    while (waitpid(_pid, &waitStatus, 0) < 0)
        if (errno != EINTR) return -1;
    Reaped(waitStatus);
    return _status;
}

}  // namespace KillTest
