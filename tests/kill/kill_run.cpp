// The kill test: the game plays a long scripted run (levels won, skins and decorations bought) headless on a
// real SQLite progress store and is killed with SIGKILL at random moments: half of them anywhere in the run,
// half just as a save is being written. After each kill the store must pass SQLite's integrity check, its
// record must read, and it must hold at least the last save that completed before the kill; then the game
// must start on it again without an error.
//
// usage: snoot_kill_test --snoot EXE --content DIR --script FILE [--kills N] [--seed N]
// Prints the figures; exits 1 when any store was damaged or progress lost, or when fewer than N kills
// happened or too few came after a save for the run to prove anything.
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game_process.h"
#include "progress_order.h"
#include "store_check.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
    std::string snoot, content, script;
    int kills = 30;
    unsigned seed = 1;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--snoot")
            o.snoot = value;
        else if (name == "--content")
            o.content = value;
        else if (name == "--script")
            o.script = value;
        else if (name == "--kills")
            o.kills = std::stoi(value);
        else if (name == "--seed")
            o.seed = static_cast<unsigned>(std::stoul(value));
        else
            return false;
    }
    return argc % 2 == 1 && !o.snoot.empty() && !o.content.empty() && !o.script.empty() && o.kills > 0;
}

// The write-ahead log changes with every save the game writes; its size and time tell one change from the
// next.
class SaveWatch {
  public:
    explicit SaveWatch(std::string walPath) : _path(std::move(walPath)) {}
    // Looks once; true when the log changed since the last look.
    bool Changed() {
        struct stat st {};
        if (stat(_path.c_str(), &st) != 0) return false;
        const auto mark = std::make_pair(static_cast<long long>(st.st_size),
                                         st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec);
        if (mark == _mark) return false;
        _mark = mark;
        return true;
    }
    bool Exists() const { return _mark.second != 0; }

  private:
    std::string _path;
    std::pair<long long, long long> _mark{0, 0};
};

void Pause() {
    timespec t{0, 20'000};
    nanosleep(&t, nullptr);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class KillRun {
  public:
    KillRun(Options o, fs::path root) : _o(std::move(o)), _root(std::move(root)), _random(_o.seed) {
        std::ofstream(_root / "quit.txt") << "1.0 quit\n";
    }

    // The whole run once, unkilled: how long it takes and how many saves it writes.
    bool Calibrate() {
        fs::path home = FreshHome();
        SaveWatch watch(Prefs(home) + "-wal");
        const auto start = Clock::now();
        KillTest::GameProcess game(_o.snoot, RunArgs(home, _o.script), home.string(), Log(home));
        // Each record read along the way must come after the one before in the order the checks use.
        std::optional<Level::SaveData> previous;
        bool ordered = true;
        while (game.Running()) {
            if (!watch.Changed()) {
                Pause();
                continue;
            }
            ++_savesSeen;
            std::optional<Level::SaveData> now = KillTest::PeekRecord(Prefs(home));
            if (previous && now && !KillTest::KeepsProgress(*now, *previous)) {
                std::fprintf(stderr, "kill test: the run saved %s after %s\n", Level::ToJson(*now).c_str(),
                             Level::ToJson(*previous).c_str());
                ordered = false;
            }
            if (now) previous = now;
        }
        _duration = std::chrono::duration<double>(Clock::now() - start).count();
        KillTest::StoreState state = KillTest::CheckStore(Prefs(home));
        if (game.Status() != 0 || !state.sound || !state.record) {
            std::fprintf(stderr, "kill test: the unkilled run failed (exit %d, %s); its output:\n%s\n",
                         game.Status(), state.problem.c_str(), ReadFile(Log(home)).c_str());
            return false;
        }
        std::printf("unkilled run: %.3f s, %d saves seen\n", _duration, _savesSeen);
        return ordered && _savesSeen > 0;
    }

    void KillOnce(bool duringSave) {
        fs::path home = FreshHome();
        const std::string prefs = Prefs(home);
        SaveWatch watch(prefs + "-wal");
        // Short of the unkilled run's length and save count: a run may go faster, or be seen to write fewer.
        const auto deadline =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                               std::uniform_real_distribution<double>(0, 0.9 * _duration)(_random)));
        const int targetSave =
            std::uniform_int_distribution<int>(1, std::max(1, _savesSeen * 3 / 4))(_random);
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 800)(_random));
        KillTest::GameProcess game(_o.snoot, RunArgs(home, _o.script), home.string(), Log(home));
        int saves = 0;
        std::optional<Level::SaveData> lastSave;
        for (;;) {
            if (!game.Running()) {
                ++_endedFirst;
                return;
            }
            if (watch.Changed()) ++saves;
            if (duringSave ? saves >= targetSave : Clock::now() >= deadline) break;
            Pause();
        }
        // The last save that completed is the one a reader sees now; the kill follows at once, or a moment
        // into the save being written.
        if (watch.Exists()) lastSave = KillTest::PeekRecord(prefs);
        if (duringSave)
            for (auto until = Clock::now() + delay; Clock::now() < until;) {
            }
        game.Kill();
        ++_kills;
        if (duringSave) ++_duringSave;
        if (lastSave) ++_afterASave;
        Check(home, lastSave);
    }

    int Kills() const { return _kills; }

    int Report() const {
        std::printf(
            "kills: %d (%d aimed at a save: within 0.8 ms of the log growing; %d after at least one "
            "save; %d runs ended before their kill)\ncorrupt stores: %d\nrecords lost: %d\nrestarts that "
            "failed: %d\n",
            _kills, _duringSave, _afterASave, _endedFirst, _corrupt, _lost, _restartsFailed);
        const bool proved = _kills >= _o.kills && _afterASave * 4 >= _kills;
        if (!proved) std::printf("too few kills, or too few after a save, to prove anything\n");
        return _corrupt == 0 && _lost == 0 && _restartsFailed == 0 && proved ? 0 : 1;
    }

  private:
    void Check(const fs::path& home, const std::optional<Level::SaveData>& lastSave) {
        const std::string prefs = Prefs(home);
        KillTest::StoreState state = KillTest::CheckStore(prefs);
        if (!state.sound) {
            ++_corrupt;
            std::printf("kill %d: damaged store: %s\n", _kills, state.problem.c_str());
            return;
        }
        if (lastSave && (!state.record || !KillTest::KeepsProgress(*state.record, *lastSave))) {
            ++_lost;
            std::printf("kill %d: the store lost the last save: %s\n  last save: %s\n", _kills,
                        state.record ? Level::ToJson(*state.record).c_str() : "(no record)",
                        Level::ToJson(*lastSave).c_str());
        }
        // The game starts again on the killed store, finds its record and saves it back unharmed.
        KillTest::GameProcess restart(_o.snoot, RunArgs(home, (_root / "quit.txt").string()), home.string(),
                                      Log(home));
        const int status = restart.Wait();
        const std::string output = ReadFile(Log(home));
        KillTest::StoreState again = KillTest::CheckStore(prefs);
        if (status != 0 || output.find("error") != std::string::npos || !again.sound ||
            (state.record && (!again.record || !KillTest::KeepsProgress(*again.record, *state.record)))) {
            ++_restartsFailed;
            std::printf("kill %d: the game did not start cleanly on the killed store (exit %d, %s):\n%s\n",
                        _kills, status, again.problem.c_str(), output.c_str());
        }
    }

    fs::path FreshHome() {
        fs::path home = _root / "home";
        fs::remove_all(home);
        fs::create_directories(home);
        return home;
    }
    static std::string Prefs(const fs::path& home) { return (home / "prefs.db").string(); }
    static std::string Log(const fs::path& home) { return (home / "game.log").string(); }
    std::vector<std::string> RunArgs(const fs::path& home, const std::string& script) const {
        return {"--headless", "--content", _o.content, "--prefs", Prefs(home), "--script", script};
    }

    Options _o;
    fs::path _root;
    std::mt19937 _random;
    double _duration = 0;
    int _savesSeen = 0;
    int _kills = 0, _duringSave = 0, _afterASave = 0, _endedFirst = 0;
    int _corrupt = 0, _lost = 0, _restartsFailed = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each finding is seen as it happens in a long run
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s --snoot EXE --content DIR --script FILE [--kills N] [--seed N]\n",
                     argv[0]);
        return 2;
    }
    std::string pattern = (fs::temp_directory_path() / "snoot-kill-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("kill test: mkdtemp");
        return 2;
    }
    const fs::path root = pattern;
    int status = 1;
    {
        KillRun run(options, root);
        if (run.Calibrate()) {
            // A run that ends before its kill moment is tried again (a busy machine makes runs vary).
            for (int attempt = 0; run.Kills() < options.kills && attempt < 3 * options.kills; ++attempt)
                run.KillOnce(attempt % 2 == 1);
            status = run.Report();
        }
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return status;
}
