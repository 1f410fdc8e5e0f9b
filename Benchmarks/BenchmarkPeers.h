#pragma once

// The outside programs some benchmarks compare against: whether one is installed, and the
// install step a run asks for with ORVEX_INSTALL_BENCHMARK_PEERS=1 (scripts/install-benchmark-peers).

#include <cstdio>
#include <cstdlib>
#include <string>

inline bool BenchmarkPeerInstalled(const char* program)
{
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

inline void InstallBenchmarkPeersWhenAsked(const char* sourceFolder, const char* benchmarkName)
{
    const char* asked = std::getenv("ORVEX_INSTALL_BENCHMARK_PEERS");
    if (asked == nullptr || std::string(asked) != "1")
        return;
    const std::string command = std::string("bash '") + sourceFolder + "/scripts/install-benchmark-peers'";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "%s: installing the benchmark peers failed\n", benchmarkName);
}
