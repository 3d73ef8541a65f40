#pragma once

// Runs a program as a process of its own: the whole-process time of a command (its start-up,
// its reading, its exit), and the peak memory of one job of chunkscope_peak_rss.

#include <optional>
#include <string>
#include <vector>

namespace bench {

// Runs `arguments` (the program first, no shell) with its output thrown away and waits for
// it: its exit code, -1 when a signal ended it; nothing when it cannot be started.
std::optional<int> RunDiscardingOutput(const std::vector<std::string>& arguments);

// Peak resident memory of a fresh process doing one job of chunkscope_peak_rss.
struct PeakMemory {
    double BaselineBytes = 0;
    double PeakBytes = 0;
};
std::optional<PeakMemory> MeasurePeak(const std::string& peakRssProgram, const std::string& job,
                                      const std::string& path);

} // namespace bench
