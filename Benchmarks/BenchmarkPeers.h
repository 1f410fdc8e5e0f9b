#pragma once

// The outside programs some benchmarks compare against: whether one is installed, and the
// install step a run asks for with ORVEX_INSTALL_BENCHMARK_PEERS=1 (scripts/install-benchmark-peers).

#include <cstdio>
#include <cstdlib>
#include <optional>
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

// Whether Godot 3 can run under xvfb-run; when not, the benchmark says how to install it.
template <class State>
bool Godot3UnderXvfbInstalled(State& state)
{
    if (BenchmarkPeerInstalled("godot3") && BenchmarkPeerInstalled("xvfb-run"))
        return true;
    state.SkipWithError("godot3 or xvfb-run is not installed: set ORVEX_INSTALL_BENCHMARK_PEERS=1 to install them "
                        "(scripts/install-benchmark-peers)");
    return false;
}

// The command that runs a peer project's script with Godot 3's GLES3 renderer under xvfb-run on a
// virtual screen of that size ("1280x720"), after `environment` ("NAME=value " words), with
// Godot's own `options` ("--fixed-fps 60 " words).
inline std::string Godot3UnderXvfbCommand(const std::string& projectFolder, const char* script, const char* screen,
                                          const std::string& environment = "", const std::string& options = "")
{
    return "cd '" + projectFolder + "' && " + environment + "timeout 900 xvfb-run -a -s '-screen 0 " + screen +
           "x24' godot3 --video-driver GLES3 " + options + "--path . --script res://" + script + " 2>&1";
}

// Runs a peer's command and gives back everything it printed, or nothing when it could not be
// started.
inline std::optional<std::string> RunBenchmarkPeer(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    std::string transcript;
    char line[512];
    while (std::fgets(line, sizeof(line), pipe) != nullptr)
        transcript += line;
    pclose(pipe);
    return transcript;
}

// Where the last line of a peer's transcript that starts with "<key> " has its value; npos when
// no line does.
inline size_t FindBenchmarkPeerValue(const std::string& transcript, const char* key)
{
    size_t found = std::string::npos;
    const std::string prefix = std::string(key) + " ";
    for (size_t start = 0; start < transcript.size();)
    {
        size_t end = transcript.find('\n', start);
        if (end == std::string::npos)
            end = transcript.size();
        if (transcript.compare(start, prefix.size(), prefix) == 0)
            found = start + prefix.size();
        start = end + 1;
    }
    return found;
}

// The value of the last "<key> <integer>" line of a peer's transcript, or `absent`.
inline long long ReadBenchmarkPeerValue(const std::string& transcript, const char* key, long long absent)
{
    long long value = absent;
    const size_t at = FindBenchmarkPeerValue(transcript, key);
    if (at != std::string::npos && std::sscanf(transcript.c_str() + at, "%lld", &value) != 1)
        value = absent;
    return value;
}

// The value of the last "<key> <number>" line of a peer's transcript, or `absent`.
inline double ReadBenchmarkPeerNumber(const std::string& transcript, const char* key, double absent)
{
    double value = absent;
    const size_t at = FindBenchmarkPeerValue(transcript, key);
    if (at != std::string::npos && std::sscanf(transcript.c_str() + at, "%lf", &value) != 1)
        value = absent;
    return value;
}
