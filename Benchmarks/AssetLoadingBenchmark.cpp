// Reading an LZ4-compressed archive through the archive file system against raw liblz4
// decompression of the same blocks read from the same file. Target: the archive file system
// at no less than 0.9x of the raw rate.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <lz4.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "Benchmarks/SerializedLikeData.h"
#include "Runtime/AssetLoading/Archive/ArchiveFileSystem.h"
#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"

namespace
{
// Times reading one LZ4 archive through the archive file system and, as the reference, through
// plain file reads and liblz4. WriteBenchmarkArchive builds the file byte by byte on first use,
// and both benchmarks share it. The data offset and stored block sizes are kept in memory, so the
// raw run never parses the header. main sets up the file system hooks and the runtime before the
// benchmarks, and removes the file and its folder after them.
const uint32_t kBenchmarkBlockSize = 0x20000;
// 32 MiB, which is exactly 256 blocks of 128 KiB.
const size_t kBenchmarkDataSize = 32u << 20;

struct BenchmarkArchive
{
    std::string folder;
    std::string path;
    uint64_t dataOffset = 0;
    // Compressed sizes in file order. The blocks lie back to back, so a block starts at dataOffset
    // plus the sizes before it.
    std::vector<uint32_t> storedSizes;
};

// Writes the low bytes of value, highest first: 0x20000 in 4 bytes becomes 00 02 00 00. bytes may
// be at most 8, the width of value.
void AppendBigEndian(std::vector<uint8_t>& out, uint64_t value, int bytes)
{
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

// The closing zero is written too, since it is what ends the text in the file.
void AppendText(std::vector<uint8_t>& out, const char* text)
{
    for (const char* c = text; *c != '\0'; ++c)
        out.push_back(uint8_t(*c));
    out.push_back(0);
}


// An "OrvexFS" archive, block-info section after the header, one node over all data.
BenchmarkArchive WriteBenchmarkArchive()
{
    BenchmarkArchive archive;
    char folderTemplate[] = "/tmp/orvex-benchmark-XXXXXX";
    archive.folder = mkdtemp(folderTemplate);
    archive.path = archive.folder + "/bench.orvex3d";

    std::vector<uint8_t> data = MakeSerializedLikeData(kBenchmarkDataSize);
    std::vector<std::vector<uint8_t>> blocks;
    for (size_t at = 0; at < data.size(); at += kBenchmarkBlockSize)
    {
        int size = int(std::min<size_t>(kBenchmarkBlockSize, data.size() - at));
        // The worst-case size, so compression can't run out of room even on data that doesn't
        // shrink; the excess is cut off below.
        std::vector<uint8_t> compressed(size_t(LZ4_compressBound(size)));
        int produced = LZ4_compress_default(reinterpret_cast<const char*>(data.data() + at),
                                            reinterpret_cast<char*>(compressed.data()), size, int(compressed.size()));
        compressed.resize(size_t(produced));
        blocks.push_back(compressed);
        archive.storedSizes.push_back(uint32_t(produced));
    }

    std::vector<uint8_t> section(16, 0);
    AppendBigEndian(section, blocks.size(), 4);
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        // The uncompressed size is worked out again from the block's index, and the minimum would
        // give a shorter last block its true size.
        AppendBigEndian(section, std::min<size_t>(kBenchmarkBlockSize, data.size() - i * kBenchmarkBlockSize), 4);
        AppendBigEndian(section, blocks[i].size(), 4);
        AppendBigEndian(section, 2, 2);
    }
    AppendBigEndian(section, 1, 4);
    AppendBigEndian(section, 0, 8);
    AppendBigEndian(section, data.size(), 8);
    AppendBigEndian(section, 4, 4);
    // The read benchmark opens the node by this name, so the two must match.
    AppendText(section, "level0");

    std::vector<uint8_t> file;
    AppendText(file, "OrvexFS");
    AppendBigEndian(file, 6, 4);
    AppendText(file, "5.x.x");
    AppendText(file, "5.3.0f1");
    // The total size isn't known yet. Its position is kept, and eight zero bytes hold the place
    // until the whole file is put together.
    size_t sizePosition = file.size();
    AppendBigEndian(file, 0, 8);
    // Both size fields get the same number because the section is stored uncompressed.
    AppendBigEndian(file, section.size(), 4);
    AppendBigEndian(file, section.size(), 4);
    AppendBigEndian(file, 0x40, 4);
    file.insert(file.end(), section.begin(), section.end());
    // Must be taken here, after the header and section but before the first block.
    archive.dataOffset = file.size();
    for (const std::vector<uint8_t>& block : blocks)
        file.insert(file.end(), block.begin(), block.end());
    // Overwrites the placeholder in the same byte order as AppendBigEndian: i = 0 shifts by 56 and
    // stores the highest byte.
    for (int i = 0; i < 8; ++i)
        file[sizePosition + i] = uint8_t(uint64_t(file.size()) >> (56 - 8 * i));

    FILE* stream = fopen(archive.path.c_str(), "wb");
    fwrite(file.data(), 1, file.size(), stream);
    fclose(stream);
    return archive;
}

const BenchmarkArchive& SharedBenchmarkArchive()
{
    // Built on the first call, which both benchmarks make before their timed loops, so writing the
    // file isn't measured.
    static const BenchmarkArchive archive = WriteBenchmarkArchive();
    return archive;
}

void BM_ArchiveFileSystemRead(benchmark::State& state)
{
    const BenchmarkArchive& archive = SharedBenchmarkArchive();
    ArchiveFileSystem archives(archive.folder.c_str());
    if (!archives.MountArchive(archive.path.c_str(), nullptr))
    {
        state.SkipWithError("mount failed");
        return;
    }
    std::string nodePath = archive.folder + "/level0";
    // Allocated and zeroed once, so the timed reads don't pay for fresh memory.
    std::vector<uint8_t> out(kBenchmarkDataSize);
    for (auto _ : state)
    {
        // Binding, opening and closing are part of each iteration, as the raw run also opens and
        // closes its file each time.
        FileEntryData entry;
        CopyPathText(entry.m_Path, nodePath.c_str());
        archives.BindEntry(entry);
        FileAccessor accessor;
        accessor.Open(entry, kFileOpenRead);
        uint64_t bytesRead = 0;
        accessor.Read(out.size(), out.data(), &bytesRead);
        accessor.Close();
        benchmark::DoNotOptimize(out.data());
        // bytesRead starts at zero, so a read that delivers nothing is caught here too.
        if (bytesRead != out.size())
            state.SkipWithError("short read");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBenchmarkDataSize));
}
BENCHMARK(BM_ArchiveFileSystemRead)->Unit(benchmark::kMillisecond);

void BM_RawLz4DecodeOfTheSameBlocks(benchmark::State& state)
{
    const BenchmarkArchive& archive = SharedBenchmarkArchive();
    std::vector<uint8_t> out(kBenchmarkDataSize);
    // Big enough for the largest block the writer could have stored, so one buffer serves them
    // all.
    std::vector<uint8_t> stored(LZ4_compressBound(kBenchmarkBlockSize));
    for (auto _ : state)
    {
        FILE* stream = fopen(archive.path.c_str(), "rb");
        uint64_t storedAt = archive.dataOffset;
        size_t outAt = 0;
        for (uint32_t storedSize : archive.storedSizes)
        {
            fseeko(stream, off_t(storedAt), SEEK_SET);
            if (fread(stored.data(), 1, storedSize, stream) != storedSize)
                state.SkipWithError("short read");
            // Room left in the output, capped at one block; liblz4 doesn't write past it.
            int capacity = int(std::min<size_t>(kBenchmarkBlockSize, out.size() - outAt));
            int produced = LZ4_decompress_safe(reinterpret_cast<const char*>(stored.data()),
                                               reinterpret_cast<char*>(out.data() + outAt), int(storedSize), capacity);
            outAt += size_t(produced);
            storedAt += storedSize;
        }
        fclose(stream);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts uncompressed bytes, as the other benchmark does, so the two rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBenchmarkDataSize));
}
BENCHMARK(BM_RawLz4DecodeOfTheSameBlocks)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    InstallRuntimeFileSystemHooks();
    RuntimeInitialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RuntimeCleanup();
    const BenchmarkArchive& archive = SharedBenchmarkArchive();
    // The file goes first, because rmdir only removes an empty folder.
    unlink(archive.path.c_str());
    rmdir(archive.folder.c_str());
    return 0;
}
