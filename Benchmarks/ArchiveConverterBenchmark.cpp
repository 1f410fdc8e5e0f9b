// Streaming a 64 MB LZ4 archive through the archive converter, fed in 64 KiB pieces as a
// download delivers it, against liblz4 alone decoding the same blocks from memory. The
// rewrite decodes every block and writes the data stored; the copy passes LZ4 blocks through
// untouched. Target: the rewrite at no less than 0.8x of liblz4's throughput.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <lz4.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "Benchmarks/SerializedLikeData.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageConverter.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageWriter.h"
#include "Runtime/AssetLoading/Archive/IArchiveStorageConverterListener.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"

namespace
{
const uint32_t kChunkSize = 0x20000;
const size_t kArchiveDataSize = 64u << 20;
const size_t kFeedPieceSize = 0x10000;


struct BenchmarkArchive
{
    std::vector<uint8_t> bytes;
    uint64_t dataOffset = 0;
    std::vector<ArchiveBlockInfo> blocks;
};

// Written by the engine's own writer, then held in memory as a download would arrive.
BenchmarkArchive MakeBenchmarkArchive()
{
    BenchmarkArchive archive;
    char folderTemplate[] = "/tmp/orvex-converter-XXXXXX";
    std::string folder = mkdtemp(folderTemplate);
    std::string path = folder + "/source.orvex3d";
    std::vector<uint8_t> data = MakeSerializedLikeData(kArchiveDataSize);
    ArchiveStorageWriter writer;
    bool written = writer.Open(path.c_str()) && writer.BeginBlock(false, 2, 1, kChunkSize) &&
                   writer.AddData(data.data(), data.size()) && writer.AddNode("CAB-bench", 4, 0, data.size()) &&
                   writer.Finalize(nullptr);
    if (written)
    {
        FILE* stream = fopen(path.c_str(), "rb");
        fseeko(stream, 0, SEEK_END);
        archive.bytes.resize(size_t(ftello(stream)));
        fseeko(stream, 0, SEEK_SET);
        if (fread(archive.bytes.data(), 1, archive.bytes.size(), stream) != archive.bytes.size())
            archive.bytes.clear();
        fclose(stream);
        ArchiveStorageReader* reader = NewLabeled<ArchiveStorageReader>(kMemFile);
        if (reader->ReadHeader(path.c_str(), 0) == 0)
        {
            archive.dataOffset = reader->GetDataOffset();
            archive.blocks = reader->GetBlocks();
            reader->Close();
        }
        reader->Release(kMemFile);
    }
    unlink(path.c_str());
    rmdir(folder.c_str());
    return archive;
}

// Minor page faults of the whole process so far: fresh memory costs more than the work on it.
int64_t PageFaultsSoFar()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return int64_t(usage.ru_minflt);
}

// Reports faults per iteration next to the time, so a change in how memory is reused shows.
void ReportPageFaults(benchmark::State& state, int64_t faultsBefore)
{
    state.counters["faults"] =
        benchmark::Counter(double(PageFaultsSoFar() - faultsBefore), benchmark::Counter::kAvgIterations);
}

const BenchmarkArchive& SharedArchive()
{
    static const BenchmarkArchive archive = MakeBenchmarkArchive();
    return archive;
}

class OpenOutputListener : public IArchiveStorageConverterListener
{
public:
    OpenOutputListener(const char* path, int compression) : m_Path(path), m_Compression(compression) {}
    bool ArchiveHeaderReady(ArchiveStorageConverter& converter, ArchiveStorageReader&) override
    {
        return converter.OpenOutput(m_Path, m_Compression, kChunkSize);
    }
    bool ArchiveDirectoryReady(ArchiveStorageConverter&, ArchiveStorageReader&) override { return true; }

private:
    const char* m_Path;
    int m_Compression;
};

void StreamThroughConverter(benchmark::State& state, int targetCompression)
{
    const BenchmarkArchive& archive = SharedArchive();
    if (archive.blocks.empty())
    {
        state.SkipWithError("archive not written");
        return;
    }
    GetFileSystem()->AcquireMemoryFileSystem();
    const char* output = "mem:/converted/__data";
    CreateDirectoryAtPath("mem:/converted");
    int64_t faultsBefore = PageFaultsSoFar();
    for (auto _ : state)
    {
        OpenOutputListener listener(output, targetCompression);
        ArchiveStorageConverter converter(&listener, true);
        for (size_t at = 0; at < archive.bytes.size(); at += kFeedPieceSize)
            converter.Feed(archive.bytes.data() + at, std::min(kFeedPieceSize, archive.bytes.size() - at));
        uint32_t crc = 0;
        if (!converter.Finish(&crc))
            state.SkipWithError("conversion failed");
        DeleteFileOrDirectory(output);
    }
    ReportPageFaults(state, faultsBefore);
    state.counters["archive_bytes"] = double(archive.bytes.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kArchiveDataSize));
}

void BM_ConverterRewritesLz4ArchiveStored(benchmark::State& state)
{
    StreamThroughConverter(state, 0);
}
BENCHMARK(BM_ConverterRewritesLz4ArchiveStored)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConverterCopiesLz4Archive(benchmark::State& state)
{
    StreamThroughConverter(state, 2);
}
BENCHMARK(BM_ConverterCopiesLz4Archive)->Unit(benchmark::kMillisecond)->UseRealTime();

// Decodes every block of the archive into out, which must hold the whole data stream.
void DecodeAllBlocks(const BenchmarkArchive& archive, uint8_t* out)
{
    uint64_t storedAt = archive.dataOffset;
    size_t outAt = 0;
    for (const ArchiveBlockInfo& block : archive.blocks)
    {
        int produced = LZ4_decompress_safe(reinterpret_cast<const char*>(archive.bytes.data() + storedAt),
                                           reinterpret_cast<char*>(out + outAt), int(block.compressedSize),
                                           int(block.uncompressedSize));
        outAt += size_t(produced);
        storedAt += block.compressedSize;
    }
    benchmark::DoNotOptimize(out);
}

// The reference for the converter: its output is a new 64 MB file each time, so the decode
// fills new memory too (a buffer reused across iterations would spare it every page fault).
void BM_Lz4DecodeOfTheSameBlocks(benchmark::State& state)
{
    const BenchmarkArchive& archive = SharedArchive();
    int64_t faultsBefore = PageFaultsSoFar();
    for (auto _ : state)
    {
        std::unique_ptr<uint8_t[]> out(new uint8_t[kArchiveDataSize]);
        DecodeAllBlocks(archive, out.get());
    }
    ReportPageFaults(state, faultsBefore);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kArchiveDataSize));
}
BENCHMARK(BM_Lz4DecodeOfTheSameBlocks)->Unit(benchmark::kMillisecond)->UseRealTime();

// The decode alone, into memory already mapped: what liblz4 costs without the price of new pages.
void BM_Lz4DecodeIntoReusedBuffer(benchmark::State& state)
{
    const BenchmarkArchive& archive = SharedArchive();
    std::vector<uint8_t> out(kArchiveDataSize);
    int64_t faultsBefore = PageFaultsSoFar();
    for (auto _ : state)
        DecodeAllBlocks(archive, out.data());
    ReportPageFaults(state, faultsBefore);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kArchiveDataSize));
}
BENCHMARK(BM_Lz4DecodeIntoReusedBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();
}

int main(int argc, char** argv)
{
    InstallRuntimeFileSystemHooks();
    RuntimeInitialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RuntimeCleanup();
    return 0;
}
