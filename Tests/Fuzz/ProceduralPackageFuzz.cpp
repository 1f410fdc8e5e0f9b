// Links: Substance
// Arbitrary bytes as a package of the procedural-material kit: pushed (twice, so its UIDs
// collide), every graph output declared as a shuffle in a format the bytes choose, selected and
// linked; the linked block makes an engine handle whose outputs are computed at 16x16. The same
// bytes also go straight to the engine as a linked block.
#include <cstdint>
#include <cstdlib>

#include "Platform/Substance/GraphEvaluator.h"
#include "Platform/Substance/SubstanceEngine.h"
#include "Platform/Substance/SubstanceGraph.h"
#include "Platform/Substance/SubstanceLinker.h"

namespace
{
// Feeds one input through two routes that both end in ComputeLinked: LinkPackage hands it the
// block linked from the input read as a package, and the entry point hands it the raw input. Both
// routes share one context, made and released per input, whose callbacks supply memory and free
// the pixels of each completed output.
void* AllocateFuzzOutput(size_t bytes, size_t alignment)
{
    // aligned_alloc needs a size that is a multiple of the alignment, so the size is rounded up:
    // 100 bytes at alignment 16 become 112.
    return std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
}

void FreeFuzzOutput(SubstanceHandle*, uint32_t, const SubstanceTextureOutput& output)
{
    std::free(output.pixels);
}

void IgnoreCollision(SubstanceLinkerHandle*, uint32_t, uint32_t, uint32_t) {}

SubstanceShuffleDesc ShuffleFrom(uint32_t uid, uint32_t other, uint8_t choice)
{
    SubstanceShuffleDesc shuffle;
    // Rotates the channels by choice. With choice 9, slots 0 to 3 take channels 1, 2, 3 and 0, and
    // because bit 8 is set slot 3 takes its channel from other.
    for (uint32_t slot = 0; slot < 4; ++slot)
        shuffle.channels[slot] = SubstanceChannelSource{slot == 3 && (choice & 8) ? other : uid, (slot + choice) % 4, 1.0f, 0.0f};
    shuffle.levelsUsed = choice & 1;
    return shuffle;
}

// Outputs of the linked block at 16x16 (the size inputs fixed to 4, 4), each once.
void ComputeLinked(SubstanceContext* context, const uint8_t* bytes, size_t size)
{
    Substance::LinkedBlock block;
    if (!Substance::ReadLinkedBlock(bytes, size, block))
        return;
    for (const Substance::Graph& graph : block.graphs)
    {
        uint32_t widthLog2 = 0;
        uint32_t heightLog2 = 0;
        Substance::OutputSizeLog2(graph, widthLog2, heightLog2);
        // The sizes are base-2 logarithms, so 4 means 16 pixels. One larger graph rejects the
        // whole block before an engine exists, which also bounds raw input that no linker has
        // fixed to a size.
        if (widthLog2 > 4 || heightLog2 > 4)
            return;
    }
    SubstanceHandle* engine = nullptr;
    if (substanceHandleInit(&engine, context, bytes, size, 0) != 0)
        return;
    SubstanceInputDesc desc;
    // The first index without a description ends the loop. Inputs of type 5 are set to null, the
    // others to their own default.
    for (uint32_t index = 0; substanceHandleGetInputDesc(engine, index, &desc) == 0; ++index)
        substanceHandleSetInput(engine, 0, index, desc.type, desc.type == 5 ? nullptr : desc.defaultValue, 0);
    for (const Substance::LinkedOutput& output : block.outputs)
        substanceHandlePushOutputs(engine, kSubstancePushOutputs, &output.uid, 1, 0);
    substanceHandleStart(engine, 0);
    substanceHandleEnd(engine);
    substanceHandleRelease(engine);
}

void LinkPackage(SubstanceContext* context, const uint8_t* data, size_t size)
{
    Substance::Package package;
    if (!Substance::ReadPackage(data, size, package))
        return;
    SubstanceLinkerContext* linkerContext = nullptr;
    SubstanceLinkerHandle* linker = nullptr;
    substanceLinkerContextInit(&linkerContext, kSubstanceLinkerVersion, kSubstanceLinkerPlatform);
    substanceLinkerContextSetCallback(linkerContext, kSubstanceCallbackUIDCollision, IgnoreCollision);
    substanceLinkerHandleInit(&linker, linkerContext);
    substanceLinkerHandlePushAssemblyMemory(linker, data, size);
    substanceLinkerHandlePushAssemblyMemory(linker, data, size);
    const int32_t sixteen[4] = {4, 4, 0, 0};
    substanceLinkerHandleSelectOutputs(linker, kSubstanceSelectStart, 0);
    // The choices follow the input's length, not its content: size 300 starts at 44 (format 0),
    // and the step below gives 44 * 31 + 7 = 1371, which wraps to 91 (format 7).
    uint8_t choice = static_cast<uint8_t>(size);
    for (const Substance::Graph& graph : package.graphs)
    {
        for (const Substance::GraphInput& input : graph.inputs)
            if (input.name == "$outputsize")
                substanceLinkerHandleFixInput(linker, input.uid, sixteen);
        for (const Substance::GraphOutput& output : graph.outputs)
        {
            uint32_t uid = 0;
            const uint32_t formats[] = {0, 1, 17, 7};
            // The last output of the same graph; the list can't be empty inside this loop. For the
            // last output itself, other equals its own uid.
            uint32_t other = graph.outputs.back().uid;
            // A refused shuffle is not selected, but the plain output below still is.
            if (substanceLinkerHandleDeclareShuffledOutput(linker, &uid, formats[choice % 4], choice % 3, 2, ShuffleFrom(output.uid, other, choice)) == 0)
                substanceLinkerHandleSelectOutputs(linker, kSubstanceSelectOne, uid);
            substanceLinkerHandleSelectOutputs(linker, kSubstanceSelectOne, output.uid);
            choice = static_cast<uint8_t>(choice * 31 + 7);
        }
    }
    const uint8_t* linked = nullptr;
    size_t linkedSize = 0;
    // The linked bytes are used before the linker that returned them is released.
    if (substanceLinkerHandleLink(linker, &linked, &linkedSize) == 0)
        ComputeLinked(context, linked, linkedSize);
    substanceLinkerHandleRelease(linker);
    substanceLinkerContextRelease(linkerContext);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SubstanceContextCallbacks callbacks;
    callbacks.allocate = AllocateFuzzOutput;
    callbacks.outputCompleted = FreeFuzzOutput;
    SubstanceContext* context = nullptr;
    substanceContextInit(&context, callbacks);
    LinkPackage(context, data, size);
    ComputeLinked(context, data, size);
    substanceContextRelease(context);
    return 0;
}
