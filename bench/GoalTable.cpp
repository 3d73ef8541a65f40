/*
 * Collects goal checks while the program starts, runs the benchmarks, and turns their timings into
 * a Markdown table on standard output. The Add functions wrap a figure's names and limits in a
 * closure and store it in one shared list. RunBenchmarks then lets a console reporter gather the
 * repetitions, reduces them to a median and range per benchmark, and hands these results to each
 * stored closure. A check must therefore be added before RunBenchmarks prints the table, and rows
 * appear in the order they were added.
 */
#include "GoalTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <utility>
#include <vector>

namespace bench {

namespace {

// The list lives inside the function so that it is constructed on first use. Namespace-scope
// constants in other source files add goals during static initialisation, whose order across files
// is not fixed.
std::vector<GoalCheck>& Goals() {
    static std::vector<GoalCheck> goals;
    return goals;
}

// Shows every run as the console does and collects the repetitions of each benchmark.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregates are skipped because the median is worked out here from the single
            // repetitions. A failed run leaves no entry, so a benchmark with only failed runs
            // counts as not run.
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            // The name as registered, without the "/real_time" the run's name carries.
            Repetitions& repetitions = runs_[run.run_name.function_name];
            // The adjusted time is per iteration in the run's own unit; dividing by the multiplier
            // gives seconds, so 25 ms / 1000 is 0.025.
            repetitions.Seconds.push_back(run.GetAdjustedRealTime() /
                                          benchmark::GetTimeUnitMultiplier(run.time_unit));
            // Cleared first, so a counter set only by an earlier repetition does not linger.
            repetitions.Counters.clear();
            for (const auto& [name, counter] : run.counters) {
                repetitions.Counters[name] = counter.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    [[nodiscard]] Results Collected() const {
        Results results;
        for (const auto& [name, repetitions] : runs_) {
            results[name] = repetitions.Summary();
        }
        return results;
    }

private:
    struct Repetitions {
        std::vector<double> Seconds;
        std::map<std::string, double> Counters;

        // Needs at least one time, which holds because ReportRuns adds one whenever it creates an
        // entry. For an even count the two middle times are averaged: 1, 2, 4, 10 gives middle = 2
        // and a median of 3.
        [[nodiscard]] Measurement Summary() const {
            std::vector<double> sorted = Seconds;
            std::sort(sorted.begin(), sorted.end());
            const std::size_t middle = sorted.size() / 2;
            Measurement measured;
            measured.Seconds =
                sorted.size() % 2 != 0 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
            measured.Fastest = sorted.front();
            measured.Slowest = sorted.back();
            measured.Repetitions = static_cast<int>(sorted.size());
            measured.Counters = Counters;
            return measured;
        }
    };

    std::map<std::string, Repetitions> runs_;
};

// The format must take a double and then a string, in that order. Text beyond 63 bytes is cut off.
std::string Format(const char* format, double value, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, format, value, unit);
    return text;
}

void PrintTable(const Results& results) {
    std::vector<GoalRow> rows;
    for (const auto& check : Goals()) {
        if (auto row = check(results)) {
            rows.push_back(std::move(*row));
        }
    }
    if (rows.empty()) {
        return;
    }
    std::cout << "\n| figure | measured | floor | goal | met? |\n|---|---|---|---|---|\n";
    for (const GoalRow& row : rows) {
        std::cout << "| " << row.Figure << " | " << row.Measured << " | " << row.Floor << " | "
                  << row.Goal << " | " << row.Met << " |\n";
    }
}

} // namespace

// An absent counter reads as 0, just like one that was measured as 0.
double Measurement::Counter(const std::string& name) const {
    const auto found = Counters.find(name);
    return found == Counters.end() ? 0.0 : found->second;
}

// The constant true lets a caller register by initialising a namespace-scope bool.
bool AddGoal(GoalCheck check) {
    Goals().push_back(std::move(check));
    return true;
}

namespace {

// The goal and the met? columns of a figure, from its measurement and its ratio to the floor.
using Judge = std::function<std::pair<std::string, std::string>(const Measurement&, double)>;

// A figure next to its floor; nothing when either did not run.
GoalCheck AgainstFloor(std::string figure, std::string measured, std::string floor, Judge judge) {
    // Captures by copy, since the check runs long after the parameters are gone.
    return [=](const Results& results) -> std::optional<GoalRow> {
        const auto m = results.find(measured);
        const auto f = results.find(floor);
        if (m == results.end() || f == results.end()) {
            return std::nullopt;
        }
        const double ratio = m->second.Seconds / f->second.Seconds;
        auto [goal, met] = judge(m->second, ratio);
        return GoalRow{figure, FormatSpread(m->second) + ", " + FormatRatio(ratio),
                       FormatSpread(f->second), std::move(goal), std::move(met)};
    };
}

} // namespace

bool AddRatioGoal(std::string figure, std::string measured, std::string floor, double maxRatio,
                  std::optional<double> maxSeconds) {
    return AddGoal(AgainstFloor(figure, measured, floor, [=](const Measurement& m, double ratio) {
        std::string goal = "within " + FormatRatio(maxRatio);
        // Judged on the unrounded ratio: 2.004 against a limit of 2 prints as 2.00× yet gives
        // "NO". The ratio limit is inclusive, the time limit below is strict.
        std::string met = YesNo(ratio <= maxRatio);
        if (maxSeconds) {
            goal += ", under " + FormatSeconds(*maxSeconds);
            met += "; " + YesNo(m.Seconds < *maxSeconds);
        }
        return std::pair{goal, met};
    }));
}

bool AddRatioRow(std::string figure, std::string measured, std::string floor) {
    return AddGoal(AgainstFloor(figure, measured, floor, [](const Measurement&, double) {
        return std::pair<std::string, std::string>{"- (report)", "-"};
    }));
}

bool AddTimeGoal(std::string figure, std::string measured, double maxSeconds, std::string floor) {
    const auto judge = [=](const Measurement& m, double) {
        return std::pair{"under " + FormatSeconds(maxSeconds), YesNo(m.Seconds < maxSeconds)};
    };
    if (!floor.empty()) {
        return AddGoal(AgainstFloor(figure, measured, floor, judge));
    }
    return AddGoal([=](const Results& results) -> std::optional<GoalRow> {
        const auto m = results.find(measured);
        if (m == results.end()) {
            return std::nullopt;
        }
        // The judge ignores its ratio, so 0 merely fills the place.
        auto [goal, met] = judge(m->second, 0);
        return GoalRow{figure, FormatSpread(m->second), "-", std::move(goal), std::move(met)};
    });
}

// Initialize removes the flags it knows from argv; anything left over ends the program with 1. A
// missed goal shows only in the table and does not change the exit code.
int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintTable(reporter.Collected());
    benchmark::Shutdown();
    return 0;
}

std::string YesNo(bool met) {
    return met ? "yes" : "NO";
}

std::string FormatSeconds(double seconds) {
    // The unit is chosen before rounding: 0.5 becomes "500.00 ms" and 0.0005 becomes "500.0 µs".
    if (seconds >= 1) {
        return Format("%.2f %s", seconds, "s");
    }
    if (seconds >= 1e-3) {
        return Format("%.2f %s", seconds * 1e3, "ms");
    }
    return Format("%.1f %s", seconds * 1e6, "µs");
}

std::string FormatSpread(const Measurement& measured) {
    std::string text = FormatSeconds(measured.Seconds);
    if (measured.Repetitions > 1) {
        text +=
            " (" + FormatSeconds(measured.Fastest) + "–" + FormatSeconds(measured.Slowest) + ")";
    }
    return text;
}

std::string FormatRatio(double ratio) {
    return Format("%.2f%s", ratio, "×");
}

std::string FormatPercent(double share) {
    // The percent sign is passed as the unit, so it needs no escaping; 0.25 gives "25 %".
    return Format("%.0f %s", share * 100, "%");
}

std::string FormatMiB(double bytes) {
    return Format("%.1f %s", bytes / (1024.0 * 1024.0), "MiB");
}

} // namespace bench
