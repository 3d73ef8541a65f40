/*
 * Starts child programs and collects either their exit code or the two numbers they print. Both
 * public functions lead to Spawn, which puts a descriptor on the child's standard output; the
 * caller then closes its own copy and reaps the child through Wait. CountPeaks does this for each
 * job by way of MeasurePeak and stores the peaks as benchmark counters.
 */
#include "ChildProcess.h"

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

namespace {

// Starts `arguments` (no shell) with its standard output on `output`; the child's id.
std::optional<pid_t> Spawn(const std::vector<std::string>& arguments, int output) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        // The pointers borrow from `arguments`, which outlives the spawn call; the cast only
        // satisfies the signature.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, output, 1);
    pid_t child = 0;
    // No PATH search happens here, so argv[0] must be a path; failure comes back as the return
    // value, not in errno.
    const int failed = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return std::nullopt;
    }
    return child;
}

// The exit code of the child, -1 when a signal ended it; nothing when it cannot be waited for.
std::optional<int> Wait(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        return std::nullopt;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The peak resident memory of one job of the measuring program, in bytes.
std::optional<double> MeasurePeak(const std::string& peakRssProgram, const std::string& job,
                                  const std::string& path) {
    int ends[2];
    // Close-on-exec leaves the child only the duplicate on descriptor 1, since dup2 clears the
    // flag there.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    // The parent's write end is closed before reading, or fscanf would never see end of file when
    // the child prints too little or never started.
    const auto child = Spawn({peakRssProgram, job, path}, ends[1]);
    ::close(ends[1]);
    FILE* output = ::fdopen(ends[0], "r");
    long baseline = 0;
    long peak = 0;
    const int read = output != nullptr ? std::fscanf(output, "%ld %ld", &baseline, &peak) : 0;
    if (output != nullptr) {
        std::fclose(output);
    } else {
        ::close(ends[0]);
    }
    const auto finished = child ? Wait(*child) : std::nullopt;
    // An empty `finished` also compares unequal to 0, so a failed spawn or wait ends here too.
    if (read != 2 || finished != 0) {
        return std::nullopt;
    }
    // The program reports KiB: 2048 becomes 2097152 bytes. The baseline is parsed but not
    // subtracted.
    return static_cast<double>(peak) * 1024.0;
}

} // namespace

std::optional<int> RunDiscardingOutput(const std::vector<std::string>& arguments) {
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing < 0) {
        return std::nullopt;
    }
    const auto child = Spawn(arguments, nothing);
    ::close(nothing);
    return child ? Wait(*child) : std::nullopt;
}

void CountPeaks(benchmark::State& state, const std::string& peakRssProgram,
                std::initializer_list<const char*> jobs, const std::string& path,
                std::int64_t fileBytes) {
    for (auto _ : state) {
        for (const char* job : jobs) {
            const auto peak = MeasurePeak(peakRssProgram, job, path);
            if (!peak) {
                state.SkipWithError("the measuring program failed");
                return;
            }
            // Assigned, not summed, so the last iteration's peak stands.
            state.counters[std::string(job) + " peak bytes"] = *peak;
        }
        state.counters["file bytes"] = static_cast<double>(fileBytes);
    }
}

} // namespace bench
