// A 512 x 512 procedural output (a blend of noise and a gradient, full mip chain, RGBA8):
// computed by the kit on the same linked block every iteration, against restored from its output
// cache file (LZ4). Both hand a fresh buffer of the same chain to the receiver; each iteration's
// output is counted and the last one compared with the first computation.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/Substance/SubstanceEngine.h"
#include "Platform/Substance/SubstanceLinker.h"
#include "Runtime/TexturesImages/Procedural/ProceduralCacheFile.h"
#include "Tools/DataBuilder/SubstancePackageWriter.h"

namespace
{
// Times the kit computing one output against decoding the same pixels from a cache file held in
// memory. A package built in code is linked once into a shared engine handle, and its first
// computation becomes the reference chain. Both timed loops deliver to KeepBenchOutput, so its
// copy and free are part of both timings. The counts in gBenchOutputs are global: a benchmark must
// fetch the reference first and reset them afterwards, or the reference computation would count as
// an iteration.
constexpr uint32_t kOutputUID = 301;
// Four bytes per texel over ten mip levels: 4 * 349525 = 1398100. KeepBenchOutput copies this many
// bytes whatever size the output reports, so it must agree with the 9 (2^9 = 512) given for
// $outputsize.
constexpr size_t kChainBytes = 4 * (512 * 512 + 256 * 256 + 128 * 128 + 64 * 64 + 32 * 32 + 16 * 16 + 8 * 8 + 4 * 4 + 2 * 2 + 1);

struct BenchOutputs
{
    int finished = 0;
    std::vector<uint8_t> last;
};
BenchOutputs gBenchOutputs;

void* AllocateBenchPixels(size_t bytes, size_t alignment)
{
    // aligned_alloc may demand a size that is a multiple of the alignment, so the size is rounded
    // up: 1398100 bytes at alignment 16 become 1398112. The alignment must not be zero, as it
    // divides.
    return std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
}

void ReleaseBenchPixels(void* pixels)
{
    std::free(pixels);
}

// Takes ownership of output.pixels, which must come from AllocateBenchPixels and hold at least
// kChainBytes. The copy has to precede the free. The handle and uid are ignored, so the restore
// loop can call this itself with a null handle.
void KeepBenchOutput(SubstanceHandle*, uint32_t, const SubstanceTextureOutput& output)
{
    ++gBenchOutputs.finished;
    const uint8_t* pixels = static_cast<const uint8_t*>(output.pixels);
    gBenchOutputs.last.assign(pixels, pixels + kChainBytes);
    std::free(output.pixels);
}

std::vector<uint8_t> NoiseGradientPackage()
{
    SubstancePackageGraph graph;
    graph.prototypeName = "NoiseGradient";
    graph.inputs = {{1, "$outputsize", 8, {9, 9, 0, 0}}, {2, "$randomseed", 4, {7, 0, 0, 0}}};
    SubstancePackageNode noise;
    noise.kind = 2;
    noise.parameters[0] = 8.0f;
    SubstancePackageNode gradient;
    gradient.kind = 1;
    SubstancePackageNode blend;
    blend.kind = 3;
    blend.parameters[0] = 0.5f;
    // References are positions in graph.nodes, so the order of that list fixes them; the output
    // entry {301, 2} picks the blend the same way.
    blend.references[0] = SubstanceNodeReference(0);
    blend.references[1] = SubstanceNodeReference(1);
    graph.nodes = {noise, gradient, blend};
    graph.outputs = {{kOutputUID, 2}};
    return WriteSubstancePackage({3, {graph}});
}

// One linked block and engine handle for the whole run.
struct LinkedNoiseGradient
{
    LinkedNoiseGradient()
    {
        SubstanceLinkerContext* linkerContext = nullptr;
        SubstanceLinkerHandle* linker = nullptr;
        substanceLinkerContextInit(&linkerContext, kSubstanceLinkerVersion, kSubstanceLinkerPlatform);
        substanceLinkerHandleInit(&linker, linkerContext);
        std::vector<uint8_t> package = NoiseGradientPackage();
        const uint8_t* bytes = nullptr;
        size_t size = 0;
        SubstanceContextCallbacks callbacks;
        callbacks.allocate = AllocateBenchPixels;
        callbacks.outputCompleted = KeepBenchOutput;
        // The chain stops at the first non-zero result, leaving ok false and the later steps not
        // run. The linked bytes are obtained from the linker, so the engine handle is made from
        // them before the linker is released.
        ok = substanceLinkerHandlePushAssemblyMemory(linker, package.data(), package.size()) == 0 &&
             substanceLinkerHandleLink(linker, &bytes, &size) == 0 && substanceContextInit(&context, callbacks) == 0 &&
             substanceHandleInit(&engine, context, bytes, size, 0) == 0;
        substanceLinkerHandleRelease(linker);
        substanceLinkerContextRelease(linkerContext);
    }
    bool Compute()
    {
        uint32_t uid = kOutputUID;
        return substanceHandlePushOutputs(engine, kSubstancePushOutputs, &uid, 1, 0) == 0 && substanceHandleStart(engine, 0) == 0;
    }

    bool ok = false;
    SubstanceContext* context = nullptr;
    SubstanceHandle* engine = nullptr;
};

LinkedNoiseGradient& Linked()
{
    static LinkedNoiseGradient linked;
    return linked;
}

// Computes on the first call only; later calls return the stored chain without touching
// gBenchOutputs. If no output arrived the chain is empty, which the benchmarks detect by its size.
const std::vector<uint8_t>& ReferenceChain()
{
    static const std::vector<uint8_t> chain = [] {
        gBenchOutputs = BenchOutputs();
        Linked().Compute();
        return gBenchOutputs.last;
    }();
    return chain;
}

SubstanceOutputRecord RGBA32Record()
{
    SubstanceOutputRecord record;
    record.outputTextureFormat = 4;
    return record;
}

void BM_ComputeOutput512(benchmark::State& state)
{
    if (!Linked().ok || ReferenceChain().size() != kChainBytes)
    {
        state.SkipWithError("the package did not link or compute");
        return;
    }
    gBenchOutputs = BenchOutputs();
    int64_t iterations = 0;
    for (auto _ : state)
    {
        if (!Linked().Compute())
        {
            state.SkipWithError("the computation failed");
            return;
        }
        ++iterations;
    }
    // The count reveals a missing or repeated output, while the pixel comparison covers just the
    // last iteration, as each output overwrites the one before.
    if (gBenchOutputs.finished != iterations || gBenchOutputs.last != ReferenceChain())
        state.SkipWithError("not every iteration computed the output");
    state.SetBytesProcessed(iterations * int64_t(kChainBytes));
}
BENCHMARK(BM_ComputeOutput512)->Unit(benchmark::kMillisecond);

void BM_RestoreOutputFromCache512(benchmark::State& state)
{
    const std::vector<uint8_t>& chain = ReferenceChain();
    if (chain.size() != kChainBytes)
    {
        state.SkipWithError("the package did not compute");
        return;
    }
    SubstanceTextureOutput computed;
    // Borrows the reference chain instead of copying it. The cast only satisfies the non-const
    // pixels field; the chain must stay unmodified because the restored pixels are compared with
    // it.
    computed.pixels = const_cast<uint8_t*>(chain.data());
    computed.width = computed.height = 512;
    std::vector<uint8_t> file;
    if (!EncodeProceduralCacheFile(computed, RGBA32Record(), file))
    {
        state.SkipWithError("the cache file was not written");
        return;
    }
    gBenchOutputs = BenchOutputs();
    int64_t iterations = 0;
    for (auto _ : state)
    {
        SubstanceTextureOutput restored;
        if (!DecodeProceduralCacheFile(file.data(), file.size(), RGBA32Record(), AllocateBenchPixels, ReleaseBenchPixels, restored))
        {
            state.SkipWithError("the cache file did not decode");
            return;
        }
        KeepBenchOutput(nullptr, kOutputUID, restored);
        ++iterations;
    }
    if (gBenchOutputs.finished != iterations || gBenchOutputs.last != chain)
        state.SkipWithError("not every iteration restored the output");
    state.SetBytesProcessed(iterations * int64_t(kChainBytes));
}
BENCHMARK(BM_RestoreOutputFromCache512)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
