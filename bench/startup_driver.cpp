// Starts programs in turn, each run a whole process, and prints as JSON the median wall time
// and the median peak resident set of each, keyed by the program's file name. Taking turns
// spreads the machine's drifts over every program alike, and each round starts one program
// later than the one before, so that none always runs first. One unrecorded run of each fills
// the file caches.
//
// Usage: startup_driver RUNS PROGRAM...

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double wallMilliseconds = 0;
    long peakRssKib = 0;
};

struct Samples {
    std::vector<double> wallMilliseconds;
    std::vector<double> peakRssKib;
};

// Runs the program with its output discarded; exits the driver when it cannot be run or fails.
Run RunOnce(const char* program) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* const arguments[] = {const_cast<char*>(program), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawnError = posix_spawn(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError != 0) {
        std::fprintf(stderr, "startup_driver: cannot start %s\n", program);
        std::exit(EXIT_FAILURE);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_driver: %s failed; run it alone to see its messages\n",
                     program);
        std::exit(EXIT_FAILURE);
    }
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    return {wall.count(), usage.ru_maxrss};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string FileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int main(int argc, char* argv[]) {
    const int runs = argc >= 3 ? std::atoi(argv[1]) : 0;
    if (runs < 1) {
        std::fprintf(stderr, "usage: startup_driver RUNS PROGRAM...\n");
        return EXIT_FAILURE;
    }
    const std::vector<const char*> programs(argv + 2, argv + argc);
    const std::size_t count = programs.size();

    for (const char* program : programs)
        RunOnce(program);
    std::vector<Samples> samples(count);
    for (int round = 0; round < runs; ++round) {
        for (std::size_t turn = 0; turn < count; ++turn) {
            const std::size_t which = (static_cast<std::size_t>(round) + turn) % count;
            const Run run = RunOnce(programs[which]);
            samples[which].wallMilliseconds.push_back(run.wallMilliseconds);
            samples[which].peakRssKib.push_back(static_cast<double>(run.peakRssKib));
        }
    }

    std::printf("{\n  \"runs\": %d", runs);
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<double>& wall = samples[i].wallMilliseconds;
        std::printf(",\n  \"%s\": {\"wall_ms\": %.3f, \"wall_ms_min\": %.3f, "
                    "\"peak_rss_kib\": %.0f}",
                    FileName(programs[i]).c_str(), Median(wall),
                    *std::min_element(wall.begin(), wall.end()), Median(samples[i].peakRssKib));
    }
    std::printf("\n}\n");
    return EXIT_SUCCESS;
}
