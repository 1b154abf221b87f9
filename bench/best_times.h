#pragma once
// What the benchmarks that give a ratio against a floor measured in the same
// run share: the repetitions of the benchmarks take turns, so that a busy
// spell of the machine falls on each alike, and the best repetition of each
// is kept, in processor time and in wall time: on a shared machine the other
// processes only ever add time.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class BestTimes : public benchmark::ConsoleReporter {
public:
    // By the benchmark's name.
    std::map<std::string, double> bestCpu, bestWall;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !r.error_occurred) {
                const std::string name = r.run_name.function_name;
                keepLeast(bestCpu, name, r.GetAdjustedCPUTime());
                keepLeast(bestWall, name, r.GetAdjustedRealTime());
            }
        ConsoleReporter::ReportRuns(runs);
    }

    // Runs the benchmarks the command line names (all by default), their
    // repetitions in turns, reporting here.
    void runInTurns(int argc, char** argv)
    {
        std::vector<char*> args(argv, argv + argc);
        char interleave[] = "--benchmark_enable_random_interleaving=true";
        args.insert(args.begin() + 1, interleave);
        int count = int(args.size());
        benchmark::Initialize(&count, args.data());
        benchmark::RunSpecifiedBenchmarks(this);
    }

private:
    static void keepLeast(std::map<std::string, double>& best, const std::string& name, double t)
    {
        if (!best.count(name) || t < best[name])
            best[name] = t;
    }
};
