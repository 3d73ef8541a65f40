#pragma once

// Every figure of a benchmark program is printed at the end of its run next to its floor and
// its goal, taken from the results of that same run.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace bench {

// One finished benchmark: the median over its repetitions of the wall time per iteration,
// the fastest and slowest repetition, and the counters of the last repetition.
struct Measurement {
    double Seconds = 0;
    double Fastest = 0;
    double Slowest = 0;
    int Repetitions = 0;
    std::map<std::string, double> Counters;

    [[nodiscard]] double Counter(const std::string& name) const;
};
using Results = std::map<std::string, Measurement>;

// One row of the goal table. `Met` says "yes" or "NO" for each part of the goal, "-" when
// there is none.
struct GoalRow {
    std::string Figure;
    std::string Measured;
    std::string Floor;
    std::string Goal;
    std::string Met;
};

std::string YesNo(bool met);

// Builds a row from the results; nothing when a benchmark it needs did not run (filtered out).
using GoalCheck = std::function<std::optional<GoalRow>(const Results&)>;

// Registers a row of the table; called by the benchmark files at start-up.
bool AddGoal(GoalCheck check);

// A time against the time of a floor benchmark: met when measured <= maxRatio x floor and,
// when maxSeconds is given, measured < maxSeconds.
bool AddRatioGoal(std::string figure, std::string measured, std::string floor, double maxRatio,
                  std::optional<double> maxSeconds = std::nullopt);

// A time against the time of a floor benchmark, with no goal: the ratio is reported.
bool AddRatioRow(std::string figure, std::string measured, std::string floor);

// A time that must stay under `maxSeconds`, next to the time of a floor benchmark if named.
bool AddTimeGoal(std::string figure, std::string measured, double maxSeconds,
                 std::string floor = {});

// Runs the benchmarks the command line selects, then prints the goal table.
int RunBenchmarks(int argc, char** argv);

std::string FormatSeconds(double seconds);
// The median, and the range of the repetitions when there were several: "24.6 ms (23.1–27.0)".
std::string FormatSpread(const Measurement& measured);
std::string FormatRatio(double ratio);
std::string FormatMiB(double bytes);
std::string FormatPercent(double share);

} // namespace bench
