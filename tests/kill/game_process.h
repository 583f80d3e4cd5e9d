// One run of the game executable as a child process (fork and exec, no shell), to be killed or waited for.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace KillTest {

class GameProcess {
  public:
    // Starts program with args; the child's HOME and XDG_DATA_HOME are home, its output goes to logPath.
    GameProcess(const std::string& program, const std::vector<std::string>& args, const std::string& home,
                const std::string& logPath);
    ~GameProcess();  // a child still running is killed
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return _pid > 0; }
    bool Running();  // false once it has ended (and is reaped)
    void Kill();     // SIGKILL and reap
    int Wait();      // the exit status (128 + signal when killed by one), -1 if it never started
    int Status() const { return _status; }

  private:
    pid_t _pid = -1;
    int _status = -1;
    void Reaped(int waitStatus);
};

}  // namespace KillTest
