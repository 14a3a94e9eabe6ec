#pragma once
// A console reporter that also keeps each benchmark's real time per iteration (the mean over repetitions when there
// are several), so that a benchmark file can print ratios against its baseline after the runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace Bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred)
                continue;
            const auto& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean") {
                times[name] = run.GetAdjustedRealTime();
                fromMean[name] = true;
            } else if (run.run_type == Run::RT_Iteration && !fromMean[name]) {
                times[name] = run.GetAdjustedRealTime();
            }
        }
    }

    // The time kept for a benchmark function, 0 when it did not run.
    double Time(const std::string& name) const
    {
        auto found = times.find(name);
        return found == times.end() ? 0.0 : found->second;
    }

    std::map<std::string, double> times;

private:
    std::map<std::string, bool> fromMean;
};

}
