// From a new process's start to the main window shown and painted, against a
// bare Qt window of the same size, both on the offscreen platform unless
// QT_QPA_PLATFORM names another (xcb, with DISPLAY, for X11). The probes run
// in turn in the same iterations; the counters give each one's mean and
// median and the ratios of both. ratio is against the bare window;
// ratio_text against the bare window showing one line of text, which loads
// Qt's font database as any window with text must. The program's probe is
// built as the program is, its icon included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace {

// Seconds from spawning the program to the byte it writes after its first
// paint (its teardown is not timed); negative when it failed.
double runOnce(const char* program, const char* argument = nullptr)
{
    int painted[2];
    if (pipe(painted) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, painted[1], 1);
    posix_spawn_file_actions_addclose(&actions, painted[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(painted[1]);
    char byte = 0;
    const bool sawPaint = spawned == 0 && read(painted[0], &byte, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    close(painted[0]);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (!sawPaint || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n == 0 ? 0 : n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

void BM_StartupToFirstPaint(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    double bare = 0;
    double bareText = 0;
    double zorvik = 0;
    std::vector<double> bares, bareTexts, zorviks;
    int round = 0;
    for (auto _ : state) {
        // Rotate which goes first, so that none always finds the caches warmer.
        double times[3] = {};
        for (int k = 0; k < 3; ++k) {
            const int which = (round + k) % 3;
            times[which] = which == 0 ? runOnce(PROBE_BARE)
                : which == 1          ? runOnce(PROBE_BARE, "text")
                                      : runOnce(PROBE_ZORVIK);
        }
        ++round;
        if (times[0] < 0 || times[1] < 0 || times[2] < 0) {
            state.SkipWithError("a probe failed");
            return;
        }
        bare += times[0];
        bareText += times[1];
        zorvik += times[2];
        bares.push_back(times[0]);
        bareTexts.push_back(times[1]);
        zorviks.push_back(times[2]);
        state.SetIterationTime(times[2]);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bare / n * 1e3;
    state.counters["bare_text_ms"] = bareText / n * 1e3;
    state.counters["zorvik_ms"] = zorvik / n * 1e3;
    state.counters["ratio"] = zorvik / bare;
    state.counters["ratio_text"] = zorvik / bareText;
    state.counters["zorvik_median_ms"] = median(zorviks) * 1e3;
    state.counters["ratio_median"] = median(zorviks) / median(bares);
    state.counters["ratio_text_median"] = median(zorviks) / median(bareTexts);
}

} // namespace

BENCHMARK(BM_StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
