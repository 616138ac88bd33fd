// A console reporter that also keeps each benchmark's time, the median of
// its repetitions when there are some, for the tables the programs print
// after their runs.
#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class BenchTimes : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> mapTime;  // in the benchmark's unit, by name
    void ReportRuns(const std::vector<Run>& aRuns) override {
        ConsoleReporter::ReportRuns(aRuns);
        for (const Run& r : aRuns) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Iteration) {
                mapTime.emplace(r.run_name.function_name, r.GetAdjustedRealTime());
            } else if (r.aggregate_name == "median") {
                mapTime[r.run_name.function_name] = r.GetAdjustedRealTime();
            }
        }
    }
    // The time of a name, or -1 when it did not run.
    double Get(const std::string& s) const {
        auto it = mapTime.find(s);
        return it == mapTime.end() ? -1.0 : it->second;
    }
};
