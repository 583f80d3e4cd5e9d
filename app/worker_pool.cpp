#include "app/worker_pool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace App {

int DefaultJobs() {
    unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

namespace {
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::vector<std::string> RunInWorkers(int count, int jobs, const std::function<std::string(int)>& work) {
    std::vector<std::string> results(static_cast<size_t>(std::max(count, 0)));
    if (count <= 0) return results;
    jobs = std::max(1, std::min(jobs, count));
    std::fflush(stdout);
    std::fflush(stderr);
    struct Worker {
        pid_t pid = -1;
        int fd = -1;
        std::string buffer;
    };
    std::vector<Worker> workers(static_cast<size_t>(jobs));
    for (int k = 0; k < jobs; ++k) {
        int fds[2];
        if (pipe(fds) != 0) break;
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            for (int i = k; i < count; i += jobs) {
                std::string line = std::to_string(i) + " " + work(i) + "\n";
                if (!WriteAll(fds[1], line)) break;
            }
            close(fds[1]);
            _exit(0);  // no exit handlers: the parent owns everything the fork copied
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            break;
        }
        workers[static_cast<size_t>(k)] = Worker{pid, fds[0], {}};
    }
    bool anyWorker = false;
    for (auto& w : workers) anyWorker |= w.pid > 0;
    if (!anyWorker) {  // no processes to be had: do the work here
        for (int i = 0; i < count; ++i) results[static_cast<size_t>(i)] = work(i);
        return results;
    }
    // Each worker writes whole lines; read every pipe to its end (workers run concurrently, so a pipe left
    // unread could fill and stall its writer: read them in turn with a blocking read each, small lines).
    for (auto& w : workers) {
        if (w.pid <= 0) continue;
        char chunk[4096];
        while (true) {
            ssize_t n = read(w.fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            w.buffer.append(chunk, static_cast<size_t>(n));
        }
        close(w.fd);
        int status = 0;
        waitpid(w.pid, &status, 0);
        size_t start = 0;
        while (true) {
            size_t end = w.buffer.find('\n', start);
            if (end == std::string::npos) break;
            std::string line = w.buffer.substr(start, end - start);
            start = end + 1;
            size_t space = line.find(' ');
            int i = std::atoi(line.substr(0, space).c_str());
            if (i >= 0 && i < count && space != std::string::npos)
                results[static_cast<size_t>(i)] = line.substr(space + 1);
        }
    }
    return results;
}

}  // namespace App
