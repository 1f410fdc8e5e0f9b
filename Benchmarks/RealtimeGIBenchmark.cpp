// Reading a 1 MB GI file as 4-byte elements through the GI file stream, against the same reads
// made straight through the file accessor. Target: the stream at least 10x faster.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/Lighting/GI/Realtime/OrvexGeoStream.h"

namespace
{
constexpr size_t kGIFileBytes = 1u << 20;
constexpr size_t kElementCount = kGIFileBytes / 4;

struct BenchmarkGIFile
{
    std::string folder;
    std::string path;
    // The sum of every element, which each timed pass must reproduce.
    uint64_t elementSum = 0;
};

const BenchmarkGIFile& SharedGIFile()
{
    static const BenchmarkGIFile file = [] {
        BenchmarkGIFile made;
        char folderTemplate[] = "/tmp/orvex-gi-benchmark-XXXXXX";
        made.folder = mkdtemp(folderTemplate);
        made.path = made.folder + "/1m.vis";
        std::ofstream out(made.path, std::ios::binary);
        for (uint32_t i = 0; i < kElementCount; ++i)
        {
            const uint32_t value = i * 2654435761u;
            out.write(reinterpret_cast<const char*>(&value), sizeof(value));
            made.elementSum += value;
        }
        return made;
    }();
    return file;
}

void BM_GeoStreamElementReads(benchmark::State& state)
{
    const BenchmarkGIFile& file = SharedGIFile();
    FileAccessor accessor;
    if (!accessor.OpenPath(file.path.c_str(), kFileOpenRead, 0))
        return state.SkipWithError("open failed");
    for (auto _ : state)
    {
        OrvexGeoStream stream(accessor);
        uint64_t sum = 0;
        for (size_t i = 0; i < kElementCount; ++i)
        {
            uint32_t value = 0;
            if (stream.Read(&value, 4, 1) != 1)
                return state.SkipWithError("short read");
            sum += value;
        }
        if (sum != file.elementSum)
            return state.SkipWithError("wrong bytes");
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kGIFileBytes));
}
BENCHMARK(BM_GeoStreamElementReads)->Unit(benchmark::kMillisecond);

void BM_AccessorElementReads(benchmark::State& state)
{
    const BenchmarkGIFile& file = SharedGIFile();
    FileAccessor accessor;
    if (!accessor.OpenPath(file.path.c_str(), kFileOpenRead, 0))
        return state.SkipWithError("open failed");
    for (auto _ : state)
    {
        uint64_t sum = 0;
        for (size_t i = 0; i < kElementCount; ++i)
        {
            uint32_t value = 0;
            uint64_t read = 0;
            if (!accessor.ReadAt(i * 4, 4, &value, &read) || read != 4)
                return state.SkipWithError("short read");
            sum += value;
        }
        if (sum != file.elementSum)
            return state.SkipWithError("wrong bytes");
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kGIFileBytes));
}
BENCHMARK(BM_AccessorElementReads)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv)
{
    InstallRuntimeFileSystemHooks();
    RuntimeInitialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RuntimeCleanup();
    const BenchmarkGIFile& file = SharedGIFile();
    unlink(file.path.c_str());
    rmdir(file.folder.c_str());
    return 0;
}
