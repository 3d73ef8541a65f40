#pragma once

// Runs a program as a process of its own: the whole-process time of a command (its start-up,
// its reading, its exit), and the peak memory of one job of chunkscope_peak_rss.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Runs `arguments` (the program first, no shell) with its output thrown away and waits for
// it: its exit code, -1 when a signal ended it; nothing when it cannot be started.
std::optional<int> RunDiscardingOutput(const std::vector<std::string>& arguments);

// Runs each job of chunkscope_peak_rss (`peakRssProgram`) in a fresh process and measures its
// peak memory on the file of `fileBytes` bytes at `path` into the counters
// "<job> peak bytes", with "file bytes" beside them; a job that fails ends the benchmark.
void CountPeaks(benchmark::State& state, const std::string& peakRssProgram,
                std::initializer_list<const char*> jobs, const std::string& path,
                std::int64_t fileBytes);

} // namespace bench
