#pragma once
// A console reporter that also keeps each benchmark's real time per iteration (the mean over repetitions when there
// are several), so that a benchmark file can print ratios against its baseline after the runs.
//
// Paired cases measured one after the other drift apart when the machine's load changes between them. RunInterleaved
// runs them in rounds instead (a, b, c, a, b, c...), and Ratio() takes the median of the per-round ratios:
//
//     Bench::RatioReporter reporter;
//     reporter.RunInterleaved({ "BM_Ours", "BM_Baseline" }, Bench::RatioReporter::Rounds(argc, argv));
//     double ratio = reporter.Ratio("BM_Ours", "BM_Baseline");

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace Bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular)
    {
    }

    // The machine's description once, not once per round.
    bool ReportContext(const Context& context) override
    {
        if (m_contextShown)
            return true;
        m_contextShown = true;
        return ConsoleReporter::ReportContext(context);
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
            } else if (run.run_type == Run::RT_Iteration) {
                if (!fromMean[name])
                    times[name] = run.GetAdjustedRealTime();
                samples[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
            }
        }
    }

    // Runs each benchmark named (its full name, arguments included) once per round, in the given order.
    void RunInterleaved(const std::vector<std::string>& names, int rounds)
    {
        for (int round = 0; round < rounds; ++round) {
            for (const std::string& name : names)
                benchmark::RunSpecifiedBenchmarks(this, "^" + name + "$");
        }
    }

    // The rounds asked for with --rounds=N (the arguments Google Benchmark left), else fallback.
    static int Rounds(int argc, char** argv, int fallback = 5)
    {
        constexpr std::string_view flag = "--rounds=";
        for (int i = 1; i < argc; ++i) {
            std::string_view argument = argv[i];
            if (argument.substr(0, flag.size()) == flag)
                return std::max(1, std::atoi(argv[i] + flag.size()));
        }
        return fallback;
    }

    // The time kept for a benchmark function, 0 when it did not run.
    double Time(const std::string& name) const
    {
        auto found = times.find(name);
        return found == times.end() ? 0.0 : found->second;
    }

    // The median over rounds of a's time over b's time in the same round (full names), 0 when either did not run.
    double Ratio(const std::string& a, const std::string& b) const
    {
        auto first = samples.find(a), second = samples.find(b);
        if (first == samples.end() || second == samples.end())
            return 0.0;
        std::vector<double> ratios;
        for (size_t i = 0; i < std::min(first->second.size(), second->second.size()); ++i) {
            if (second->second[i] > 0)
                ratios.push_back(first->second[i] / second->second[i]);
        }
        if (ratios.empty())
            return 0.0;
        std::sort(ratios.begin(), ratios.end());
        size_t middle = ratios.size() / 2;
        return ratios.size() % 2 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
    }

    std::map<std::string, double> times;
    // Every repetition's time by full name, in the order run: with RunInterleaved, one per round.
    std::map<std::string, std::vector<double>> samples;

private:
    std::map<std::string, bool> fromMean;
    bool m_contextShown = false;
};

}
