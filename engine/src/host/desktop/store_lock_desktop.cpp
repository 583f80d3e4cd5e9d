// The desktop's store lock: flock on "<store>.lock", which holds the holder's process id for the message a
// second game gives. A request to show the window is the signal SIGUSR1, noted by a flag the window loop
// reads.
#include <snoot/store_lock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace snoot {
namespace {

std::atomic<bool> g_showRequested{false};

void NoteShowRequest(int) {
    g_showRequested.store(true);
}

void ListenForShowRequests() {
    struct sigaction action {};
    action.sa_handler = NoteShowRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}

long ReadPid(int fd) {
    char text[32] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return pid > 0 ? pid : 0;
}

}  // namespace

StoreLock::Attempt StoreLock::Acquire(const std::string& storePath) {
    Attempt attempt;
    const std::string path = storePath + ".lock";
    // Non-blocking and not following a link: whatever sits at that name, opening it never hangs.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        attempt.error = "cannot make the lock " + path + ": " + std::strerror(errno);
        return attempt;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        attempt.error = "the lock " + path + " is not a regular file";
        return attempt;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            attempt.outcome = Outcome::Taken;
            attempt.holderPid = ReadPid(fd);
        } else {
            attempt.error = "cannot lock " + path + ": " + std::strerror(err);
        }
        ::close(fd);
        return attempt;
    }
    const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds without the id; a second game just cannot name this one.
    }
    ListenForShowRequests();
    attempt.outcome = Outcome::Held;
    attempt.lock.reset(new StoreLock(fd));
    return attempt;
}

StoreLock::~StoreLock() {
    if (_fd >= 0) ::close(_fd);  // closing releases the lock; the file stays for the next game
}

bool AskGameToShowItself(long pid) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), SIGUSR1) == 0;
}

bool TakeShowRequest() {
    return g_showRequested.exchange(false);
}

}  // namespace snoot
