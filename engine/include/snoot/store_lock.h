// StoreLock: one game at a time on one progress store. Each save writes the whole record, so two games on one
// store would overwrite each other's progress; the first holds this lock for its whole life and a second is
// refused. The lock is a file beside the store, released by the system when the holder ends in any way.
#pragma once

#include <memory>
#include <string>

namespace snoot {

class StoreLock {
  public:
    enum class Outcome {
        Held,         // this process holds the store now
        Taken,        // another running game holds it (holderPid, when known)
        Unavailable,  // no lock could be made (a read-only folder): the game runs on unlocked, error says why
    };
    struct Attempt {
        Outcome outcome = Outcome::Unavailable;
        std::unique_ptr<StoreLock> lock;  // set when Held; the lock lasts as long as it does
        long holderPid = 0;
        std::string error;  // one line when Unavailable
    };

    // Tries once, without waiting, to take the lock of the store at storePath.
    static Attempt Acquire(const std::string& storePath);

    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

  private:
    explicit StoreLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

// Asks the game with that process id to bring its window to the front; false when it could not be asked.
bool AskGameToShowItself(long pid);
// True once after another game asked this one to show itself (the window host raises its window then).
bool TakeShowRequest();

}  // namespace snoot
