// Reading a file of 10,000 small objects through the stream reader, against copying the same
// bytes with memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/ObjectModel/Serialize/CacheStreamReader.h"
#include "Runtime/ObjectModel/Serialize/FileCacherRead.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/AsyncReadFileBinding.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
// The count also sets the object ids, which run from 1 to 10,000, and the number of readers set up
// in each pass over the file.
constexpr int kSmallObjectCount = 10000;

// One Transfer body fixes the order of the fields. The file is built without type trees, so the
// bytes carry no description of their layout: a field added, removed or moved here changes what
// the stored bytes mean.
struct SmallStoredObject
{
    int32_t m_Value = 0;
    float m_Weight = 0;
    std::string m_Name;
    std::vector<int32_t> m_Items;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Value, "m_Value");
        transfer.Transfer(m_Weight, "m_Weight");
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Items, "m_Items");
    }
};

struct SmallObjectFile
{
    std::string path;
    std::vector<uint8_t> bytes;
    std::vector<SerializedObjectInfo> objects;
};

// Builds the file on the first call and hands the same one to each later caller. That first call
// happens before the calling benchmark's timed loop, so building, writing and parsing are not
// measured. The function-local static lives until the program exits, which keeps the returned
// reference valid.
const SmallObjectFile& GetSmallObjectFile()
{
    static SmallObjectFile file = [] {
        SmallObjectFile made;
        SerializedFileBuildOptions options;
        options.typeTrees = false;
        SerializedFileBuilder builder(options);
        std::vector<SmallStoredObject> values(kSmallObjectCount);
        for (int i = 0; i < kSmallObjectCount; ++i)
        {
            // For i = 7 the object gets id 8, m_Value 7 and items 7, 8 and 9; m_Weight keeps its
            // default of 0. The name is the same for each object, so sizes do not vary with i.
            values[i].m_Value = i;
            values[i].m_Name = "object";
            values[i].m_Items = {i, i + 1, i + 2};
            builder.AddValue(i + 1, 49, values[i], "TextAsset");
        }
        made.bytes = builder.Build();
        // The file must be on disk before it is parsed, because InitializeRead and the file
        // benchmarks open it by path. The bytes are kept as well, for the benchmarks that work
        // from memory.
        made.path = (std::filesystem::temp_directory_path() / "orvex-serialization-benchmark.assets").string();
        WriteBytesToFile(made.bytes.data(), made.bytes.size(), made.path);
        SerializedFile* parsed = new SerializedFile();
        if (parsed->InitializeRead(made.path, nullptr, kSerializedFileCacheBlockSize, 0, 0, -1) == kSerializedFileOpened)
            made.objects = parsed->GetObjects();
        // The object table was assigned into made.objects before this, so the offsets and sizes
        // outlive the parsed file.
        parsed->Release();
        return made;
    }();
    return file;
}

// Each object read by a reader of its own, as the loader reads them.
SmallStoredObject ReadEveryObject(CacheReaderBase& source, const std::vector<SerializedObjectInfo>& objects)
{
    // One value takes each object in turn, so its string and vector can reuse storage they already
    // have. What is returned is the state the last read left behind.
    SmallStoredObject value;
    for (const SerializedObjectInfo& info : objects)
    {
        StreamReadTransfer transfer(kTransferOptionReadFromSerializedFile);
        // The stream is confined to this object's byte range, and End closes it before the next
        // reader starts on the same source.
        transfer.GetStream().Init(source, info.byteStart, info.byteSize);
        transfer.TransferRoot(value, "TextAsset");
        transfer.GetStream().End();
    }
    return value;
}

// Adds up the objects' own bytes, leaving out the rest of the file. The stream reads and the
// memcpy both report this total, so their throughput figures share one base.
size_t ObjectBytesTotal(const std::vector<SerializedObjectInfo>& objects)
{
    size_t total = 0;
    for (const SerializedObjectInfo& info : objects)
        total += info.byteSize;
    return total;
}

void BM_StreamReadSmallObjectsFromFile(benchmark::State& state)
{
    const SmallObjectFile& file = GetSmallObjectFile();
    size_t total = ObjectBytesTotal(file.objects);
    for (auto _ : state)
    {
        // A new cacher in each iteration puts opening the file and filling its blocks inside the
        // timing. The operating system may still hold the pages from an earlier pass.
        FileCacherRead source(file.path.c_str(), kSerializedFileCacheBlockSize);
        benchmark::DoNotOptimize(ReadEveryObject(source, file.objects).m_Value);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(total));
}
BENCHMARK(BM_StreamReadSmallObjectsFromFile)->Unit(benchmark::kMillisecond);

// The same reads over the file's bytes already in memory: the reader without the file's I/O.
void BM_StreamReadSmallObjectsFromMemory(benchmark::State& state)
{
    const SmallObjectFile& file = GetSmallObjectFile();
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    // This copy is made before the timed loop, so the loop measures the reader alone.
    bytes.append(file.bytes.data(), file.bytes.data() + file.bytes.size());
    size_t total = ObjectBytesTotal(file.objects);
    for (auto _ : state)
    {
        MemoryCacheReader source(bytes);
        benchmark::DoNotOptimize(ReadEveryObject(source, file.objects).m_Value);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(total));
}
BENCHMARK(BM_StreamReadSmallObjectsFromMemory)->Unit(benchmark::kMillisecond);

// The file's blocks locked in order with nothing parsed: the part of the file benchmark that
// the asynchronous block reads take whatever the reader costs.
void BM_FileCacherLockEveryBlock(benchmark::State& state)
{
    const SmallObjectFile& file = GetSmallObjectFile();
    // Rounds up, so a partly filled last block is counted: two full blocks and one more byte give
    // 3, exactly two full blocks give 2.
    int32_t blockCount = static_cast<int32_t>((file.bytes.size() + kSerializedFileCacheBlockSize - 1) /
                                              kSerializedFileCacheBlockSize);
    for (auto _ : state)
    {
        FileCacherRead source(file.path.c_str(), kSerializedFileCacheBlockSize);
        for (int32_t block = 0; block < blockCount; ++block)
        {
            uint8_t* begin = nullptr;
            uint8_t* end = nullptr;
            source.LockBlock(block, &begin, &end);
            benchmark::DoNotOptimize(begin);
            // Each block is unlocked before the next is locked, so this loop holds one lock at a
            // time.
            source.UnlockBlock(block);
        }
    }
    // Uses the whole file's size, not the object total, since the blocks cover the header and
    // tables too.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.bytes.size()));
}
BENCHMARK(BM_FileCacherLockEveryBlock)->Unit(benchmark::kMillisecond);

void BM_MemcpySmallObjectBytes(benchmark::State& state)
{
    const SmallObjectFile& file = GetSmallObjectFile();
    // The vector is zero-filled on construction, so its pages have been written once before timing
    // starts.
    std::vector<uint8_t> destination(file.bytes.size());
    size_t total = ObjectBytesTotal(file.objects);
    for (auto _ : state)
    {
        // Copies object by object to the same offsets, not in one sweep, so the call count and the
        // skipped gaps match what the readers see.
        for (const SerializedObjectInfo& info : file.objects)
            std::memcpy(destination.data() + info.byteStart, file.bytes.data() + info.byteStart, info.byteSize);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(total));
}
BENCHMARK(BM_MemcpySmallObjectBytes)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv)
{
    InstallRuntimeFileSystemHooks();
    RuntimeInitialize();
    InstallAsyncReadEngineFileOperations();
    // The file operations are installed before the manager is created, and the manager is
    // destroyed before the runtime is cleaned up. The benchmarks must run between the two, while
    // block reads can be served.
    CreateAsyncReadManager();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyAsyncReadManager();
    RuntimeCleanup();
    return 0;
}
