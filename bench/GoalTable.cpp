#include "GoalTable.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <vector>

namespace bench {

namespace {

std::vector<GoalCheck>& Goals() {
    static std::vector<GoalCheck> goals;
    return goals;
}

// Shows every run as the console does and keeps the fastest repetition of each benchmark.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            Measurement measured;
            measured.Seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [name, counter] : run.counters) {
                measured.Counters[name] = counter.value;
            }
            // The name as registered, without the "/real_time" the run's name carries.
            const std::string& name = run.run_name.function_name;
            const auto known = results.find(name);
            if (known == results.end() || measured.Seconds < known->second.Seconds) {
                results[name] = measured;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    Results results;
};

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

double Measurement::Counter(const std::string& name) const {
    const auto found = Counters.find(name);
    return found == Counters.end() ? 0.0 : found->second;
}

bool AddGoal(GoalCheck check) {
    Goals().push_back(std::move(check));
    return true;
}

bool AddRatioGoal(std::string figure, std::string measured, std::string floor, double maxRatio,
                  std::optional<double> maxSeconds) {
    return AddGoal([=](const Results& results) -> std::optional<GoalRow> {
        const auto m = results.find(measured);
        const auto f = results.find(floor);
        if (m == results.end() || f == results.end()) {
            return std::nullopt;
        }
        const double ratio = m->second.Seconds / f->second.Seconds;
        std::string goal = "within " + FormatRatio(maxRatio);
        std::string met = YesNo(ratio <= maxRatio);
        if (maxSeconds) {
            goal += ", under " + FormatSeconds(*maxSeconds);
            met += "; " + YesNo(m->second.Seconds < *maxSeconds);
        }
        return GoalRow{figure, FormatSeconds(m->second.Seconds) + " (" + FormatRatio(ratio) + ")",
                       FormatSeconds(f->second.Seconds), goal, met};
    });
}

bool AddTimeGoal(std::string figure, std::string measured, double maxSeconds) {
    return AddGoal([=](const Results& results) -> std::optional<GoalRow> {
        const auto m = results.find(measured);
        if (m == results.end()) {
            return std::nullopt;
        }
        return GoalRow{figure, FormatSeconds(m->second.Seconds), "-",
                       "under " + FormatSeconds(maxSeconds), YesNo(m->second.Seconds < maxSeconds)};
    });
}

int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintTable(reporter.results);
    benchmark::Shutdown();
    return 0;
}

std::string YesNo(bool met) {
    return met ? "yes" : "NO";
}

std::string FormatSeconds(double seconds) {
    if (seconds >= 1) {
        return Format("%.2f %s", seconds, "s");
    }
    if (seconds >= 1e-3) {
        return Format("%.2f %s", seconds * 1e3, "ms");
    }
    return Format("%.1f %s", seconds * 1e6, "µs");
}

std::string FormatRatio(double ratio) {
    return Format("%.2f%s", ratio, "×");
}

std::string FormatPercent(double share) {
    return Format("%.0f %s", share * 100, "%");
}

std::string FormatMiB(double bytes) {
    return Format("%.1f %s", bytes / (1024.0 * 1024.0), "MiB");
}

} // namespace bench
