#pragma once
// A console reporter that also keeps each benchmark's best time per iteration over its
// repetitions, for the ratios a benchmark prints at its end: the machine is shared, and the best
// run is the one least disturbed.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class BestTimeReporter : public benchmark::ConsoleReporter {
public:
    // Seconds per iteration, by benchmark function name.
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
            const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
            auto [entry, added] = seconds.emplace(run.run_name.function_name, perIteration);
            if (!added) entry->second = std::min(entry->second, perIteration);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The ratio of two benchmarks' best times, or a negative number when either did not run.
    double Ratio(const std::string& numerator, const std::string& denominator) const {
        const auto a = seconds.find(numerator), b = seconds.find(denominator);
        return a == seconds.end() || b == seconds.end() ? -1.0 : a->second / b->second;
    }
};
