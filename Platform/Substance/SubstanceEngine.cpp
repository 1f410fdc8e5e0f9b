/*
 * Implements the kit calls around a handle: it is made from linked bytes, its inputs are set by
 * index, output UIDs are queued, and substanceHandleStart computes the queue before it returns.
 * For each output, worker threads fill the top level, the mip chain is built and encoded into
 * memory from the allocate callback, and outputCompleted receives the result. Input values live in
 * the handle and stay until they are set again. The handle borrows its context, and nothing here
 * locks a handle, so calls that change or compute the same one must not overlap.
 */
#include "Platform/Substance/SubstanceEngine.h"

#include "Platform/Substance/GraphEvaluator.h"
#include "Platform/Substance/OutputEncoder.h"
#include "Platform/Substance/SubstanceCounters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

using namespace Substance;

struct SubstanceContext
{
    SubstanceContextCallbacks callbacks;
};

namespace Substance
{
// Maps a position in the flat list of settable inputs to a graph and an input within that graph.
struct EngineInputLocation
{
    uint32_t graph = 0;
    uint32_t input = 0;
};
}  // namespace Substance

// The entry images[g][i] belongs to block.graphs[g].inputs[i] and exists for non-image inputs too,
// so one location indexes both tables. The budget bytes are only stored; what affects the
// computation is the thread count derived from them.
struct SubstanceHandle
{
    SubstanceContext* context = nullptr;
    LinkedBlock block;
    std::vector<std::vector<InputImage>> images;  // per graph, one per input
    std::vector<EngineInputLocation> described;         // the inputs not fixed at link time, in order
    // Output UIDs waiting for the next start, in order of first push and without duplicates.
    std::vector<uint32_t> pushed;
    uint8_t budget[kSubstanceBudgetDescSize] = {};
    uint32_t threads = 1;
};

namespace
{
const LinkedOutput* FindLinkedOutput(const SubstanceHandle& handle, uint32_t uid)
{
    for (const LinkedOutput& output : handle.block.outputs)
        if (output.uid == uid)
            return &output;
    return nullptr;
}

uint8_t TexelByte(float value)
{
    // Written as a negated comparison so that NaN also ends up as 0.
    if (!(value > 0.0f))
        return 0;
    // Rounds to nearest: 0.5 becomes 127.5 and is stored as 128.
    return static_cast<uint8_t>(std::lround(std::min(value, 1.0f) * 255.0f));
}

void ComputeRows(const GraphEvaluator& evaluator, const LinkedOutput& output, uint32_t width, uint32_t height, uint32_t firstRow,
                 uint32_t endRow, uint8_t* top)
{
    // Nodes above the highest one a channel reads are not evaluated.
    uint32_t lastNode = 0;
    for (const LinkedChannel& channel : output.channels)
        lastNode = std::max(lastNode, channel.node);
    // The scratch array is local to the call, so each thread has its own and reuses it from texel
    // to texel.
    std::vector<Colour> values(lastNode + 1);
    for (uint32_t y = firstRow; y < endRow; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            // Sampling is at texel centres: a width of 4 gives u = 0.125, 0.375, 0.625 and 0.875.
            evaluator.Evaluate((x + 0.5f) / width, (y + 0.5f) / height, lastNode, values);
            uint8_t* texel = top + (static_cast<size_t>(y) * width + x) * 4;
            for (int slot = 0; slot < 4; ++slot)
            {
                const LinkedChannel& channel = output.channels[slot];
                float value = values[channel.node][channel.channel];
                // Maps 0 to levelLow and 1 to levelHigh. A low of 1 and a high of 0 invert the
                // channel, turning 0.25 into 0.75.
                if (output.levelsUsed)
                    value = channel.levelLow + (channel.levelHigh - channel.levelLow) * value;
                texel[slot] = TexelByte(value);
            }
        }
}

// Rows are split into contiguous bands, one per thread; each texel depends only on its centre, so
// the result does not depend on the thread count.
void ComputeTopLevel(const SubstanceHandle& handle, const LinkedOutput& output, uint32_t width, uint32_t height, uint8_t* top)
{
    GraphEvaluator evaluator(handle.block.graphs[output.graph], handle.images[output.graph]);
    // Capping at the row count means no thread gets an empty band.
    uint32_t threadCount = std::min(handle.threads, height);
    if (threadCount <= 1)
    {
        ComputeRows(evaluator, output, width, height, 0, height, top);
        return;
    }
    std::vector<std::thread> threads;
    for (uint32_t t = 0; t < threadCount; ++t)
    {
        // Each band ends where the next begins: 8 rows on 3 threads give rows 0-1, 2-4 and 5-7.
        // The threads write separate rows and need no lock.
        uint32_t first = height * t / threadCount;
        uint32_t end = height * (t + 1) / threadCount;
        // The evaluator and output are captured by reference, which holds because the threads are
        // joined before this function returns. The band limits are copied because they end with
        // the loop iteration.
        threads.emplace_back([&evaluator, &output, width, height, first, end, top] {
            ComputeRows(evaluator, output, width, height, first, end, top);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

int32_t ComputeOutput(SubstanceHandle& handle, const LinkedOutput& output, uint64_t& texels)
{
    uint32_t widthLog2 = 0;
    uint32_t heightLog2 = 0;
    OutputSizeLog2(handle.block.graphs[output.graph], widthLog2, heightLog2);
    uint32_t width = 1u << widthLog2;
    uint32_t height = 1u << heightLog2;
    uint32_t levels = MipLevelCount(width, height, output.mipLevels);

    std::vector<uint8_t> chain(static_cast<size_t>(width) * height * 4);
    ComputeTopLevel(handle, output, width, height, chain.data());
    AppendMipChain(chain, width, height, levels);
    texels += static_cast<uint64_t>(width) * height;

    size_t bytes = EncodedChainSize(output.pixelFormat, width, height, levels);
    // A missing allocate callback is reported in the same way as a failed allocation.
    void* pixels = handle.context->callbacks.allocate != nullptr ? handle.context->callbacks.allocate(bytes, 16) : nullptr;
    if (pixels == nullptr)
        return kSubstanceOutOfMemory;
    EncodeChain(chain, output.pixelFormat, width, height, levels, static_cast<uint8_t*>(pixels));

    SubstanceTextureOutput result;
    result.pixels = pixels;
    result.width = static_cast<uint16_t>(width);
    result.height = static_cast<uint16_t>(height);
    result.pixelFormat = static_cast<uint8_t>(output.pixelFormat);
    // Passes on the count as requested, so a full chain asked for with 0 is reported as 0.
    result.mipmapCount = static_cast<uint8_t>(output.mipLevels);
    // The engine keeps no pointer to the pixels and does not free them, so the receiver takes them
    // over.
    if (handle.context->callbacks.outputCompleted != nullptr)
        handle.context->callbacks.outputCompleted(&handle, output.uid, result);
    return kSubstanceOK;
}

int32_t SetImage(InputImage& image, const SubstanceTextureInput* value)
{
    // A null value clears the image, which then samples as transparent black.
    if (value == nullptr)
    {
        image = InputImage();
        return kSubstanceOK;
    }
    uint32_t maxSide = 1u << kMaxSizeLog2;
    // The checks come before any change, so a refused image leaves the previous one in place.
    // Testing the width against maxSide first also keeps width * 4 from overflowing.
    if (value->pixels == nullptr || value->width == 0 || value->height == 0 || value->width > maxSide || value->height > maxSide ||
        value->rowBytes < value->width * 4)
        return kSubstanceInvalidArgument;
    image.width = value->width;
    image.height = value->height;
    image.pixels.resize(static_cast<size_t>(value->width) * value->height * 4);
    // Row padding is dropped: with a width of 3 and rowBytes of 16, 12 bytes of each row are kept.
    // ImageTexel relies on this tight layout.
    for (uint32_t row = 0; row < value->height; ++row)
        std::memcpy(&image.pixels[static_cast<size_t>(row) * value->width * 4], value->pixels + static_cast<size_t>(row) * value->rowBytes,
                    static_cast<size_t>(value->width) * 4);
    return kSubstanceOK;
}

uint32_t ComputeThreadsOf(const uint8_t* descriptor)
{
    // Counts the computing slots among the 32 bytes at offsets 4 to 35. Six slots on 4 processors
    // give 4 threads, and no slots still give 1.
    uint32_t slots = static_cast<uint32_t>(std::count(descriptor + 4, descriptor + 36, kSubstanceSlotComputes));
    // hardware_concurrency may return 0 when the count is unknown.
    uint32_t processors = std::max(1u, std::thread::hardware_concurrency());
    return std::max(1u, std::min(slots, processors));
}
}  // namespace

int32_t substanceContextInit(SubstanceContext** context, const SubstanceContextCallbacks& callbacks)
{
    if (context == nullptr)
        return kSubstanceInvalidArgument;
    *context = new SubstanceContext{callbacks};
    return kSubstanceOK;
}

// Handles keep a plain pointer to the context and use its callbacks during a start, so the context
// must outlive the last start of each of them.
int32_t substanceContextRelease(SubstanceContext* context)
{
    delete context;
    return kSubstanceOK;
}

int32_t substanceHandleInit(SubstanceHandle** handle, SubstanceContext* context, const void* linkedBytes, size_t size, uint32_t)
{
    if (handle == nullptr)
        return kSubstanceInvalidArgument;
    *handle = nullptr;
    // The caller's pointer is already null here, so this and the later error returns leave no
    // stale handle behind.
    if (context == nullptr)
        return kSubstanceInvalidArgument;
    LinkedBlock block;
    if (!ReadLinkedBlock(static_cast<const uint8_t*>(linkedBytes), size, block))
        return kSubstanceInvalidData;
    SubstanceHandle* made = new SubstanceHandle();
    made->context = context;
    made->block = std::move(block);
    // Until a memory budget is set, there is one thread per reported processor.
    made->threads = std::max(1u, std::thread::hardware_concurrency());
    // Public input indices run through the graphs in order and skip fixed inputs. If graph 0 has 3
    // inputs, one of them fixed, and graph 1 has 2, indices 0-1 fall in graph 0 and 2-3 in graph
    // 1.
    for (uint32_t g = 0; g < made->block.graphs.size(); ++g)
    {
        const Graph& graph = made->block.graphs[g];
        made->images.emplace_back(graph.inputs.size());
        for (uint32_t i = 0; i < graph.inputs.size(); ++i)
            if (!graph.inputs[i].fixed)
                made->described.push_back(EngineInputLocation{g, i});
    }
    *handle = made;
    return kSubstanceOK;
}

int32_t substanceHandleRelease(SubstanceHandle* handle)
{
    delete handle;
    return kSubstanceOK;
}

int32_t substanceHandleGetInputDesc(SubstanceHandle* handle, uint32_t index, SubstanceInputDesc* desc)
{
    if (handle == nullptr || desc == nullptr)
        return kSubstanceInvalidArgument;
    if (index >= handle->described.size())
        return kSubstanceIndexOutOfRange;
    const EngineInputLocation& location = handle->described[index];
    const GraphInput& input = handle->block.graphs[location.graph].inputs[location.input];
    desc->uid = input.uid;
    desc->type = input.type;
    std::memcpy(desc->defaultValue, input.value, sizeof(desc->defaultValue));
    return kSubstanceOK;
}

int32_t substanceHandleSetInput(SubstanceHandle* handle, uint32_t flags, uint32_t index, uint32_t type, const void* value, uint32_t)
{
    if (handle == nullptr || (flags != 0 && flags != kSubstanceSetInputHint))
        return kSubstanceInvalidArgument;
    if (index >= handle->described.size())
        return kSubstanceIndexOutOfRange;
    const EngineInputLocation& location = handle->described[index];
    GraphInput& input = handle->block.graphs[location.graph].inputs[location.input];
    if (input.type != type)
        return kSubstanceTypeMismatch;
    // A hint has its index and type checked and is counted, but its value is not read or stored.
    if (flags == kSubstanceSetInputHint)
    {
        CountHint();
        return kSubstanceOK;
    }
    if (type == kSubstanceInputImage)
        return SetImage(handle->images[location.graph][location.input], static_cast<const SubstanceTextureInput*>(value));
    if (value == nullptr)
        return kSubstanceInvalidArgument;
    // Only the components of the type are copied, so type 2 reads three elements from value, and
    // the caller must supply at least that many.
    std::memcpy(input.value, value, sizeof(input.value[0]) * InputComponentCount(type));
    return kSubstanceOK;
}

int32_t substanceHandlePushOutputs(SubstanceHandle* handle, uint32_t flags, const uint32_t* uids, uint32_t count, uint32_t)
{
    if (handle == nullptr || (uids == nullptr && count != 0) || (flags != kSubstancePushOutputs && flags != kSubstancePushOutputsAsHints))
        return kSubstanceInvalidArgument;
    // All UIDs are checked before any is queued, so one unknown UID leaves the queue unchanged.
    // This also lets substanceHandleStart dereference the lookup without a null test.
    for (uint32_t i = 0; i < count; ++i)
        if (FindLinkedOutput(*handle, uids[i]) == nullptr)
            return kSubstanceUnknownUID;
    if (flags == kSubstancePushOutputsAsHints)
    {
        CountHint();
        return kSubstanceOK;
    }
    // A UID already waiting is skipped, so an output is computed once per start however often it
    // was pushed.
    for (uint32_t i = 0; i < count; ++i)
        if (std::find(handle->pushed.begin(), handle->pushed.end(), uids[i]) == handle->pushed.end())
            handle->pushed.push_back(uids[i]);
    return kSubstanceOK;
}

int32_t substanceHandleStart(SubstanceHandle* handle, uint32_t)
{
    if (handle == nullptr)
        return kSubstanceInvalidArgument;
    std::vector<uint32_t> pushed;
    // Emptying the queue first means that outputs pushed from within outputCompleted wait for the
    // next start and do not disturb the loop below.
    pushed.swap(handle->pushed);
    int32_t status = kSubstanceOK;
    uint64_t texels = 0;
    uint64_t computed = 0;
    for (uint32_t uid : pushed)
    {
        int32_t result = ComputeOutput(*handle, *FindLinkedOutput(*handle, uid), texels);
        // A failure does not stop the loop. The remaining outputs are still computed, and the last
        // failure becomes the returned status.
        if (result == kSubstanceOK)
            ++computed;
        else
            status = result;
    }
    // A start that completes no output is not counted as a computation.
    if (computed != 0)
        CountComputation(computed, texels);
    return status;
}

int32_t substanceHandleEnd(SubstanceHandle* handle)
{
    // There is nothing to wait for, because substanceHandleStart has joined its threads before it
    // returns.
    return handle == nullptr ? kSubstanceInvalidArgument : kSubstanceOK;
}

int32_t substanceHandleSetMemoryBudget(SubstanceHandle* handle, uint32_t, const uint8_t* descriptor, const void*, uint32_t)
{
    if (handle == nullptr || descriptor == nullptr)
        return kSubstanceInvalidArgument;
    // The descriptor must hold kSubstanceBudgetDescSize bytes. The new thread count applies from
    // the next output computed.
    std::memcpy(handle->budget, descriptor, kSubstanceBudgetDescSize);
    handle->threads = ComputeThreadsOf(descriptor);
    return kSubstanceOK;
}

uint64_t SubstanceMemoryBudgetForLevel(int32_t level)
{
    // Levels 0 to 2 double from 2^26 to 2^28, and levels outside 0 to 3, negative ones included,
    // give 1.
    switch (level)
    {
    case 0: return 0x4000000;
    case 1: return 0x8000000;
    case 2: return 0x10000000;
    case 3: return 0;
    default: return 1;
    }
}

void SubstanceTestingBudgetDescriptor(const SubstanceHandle* handle, uint8_t descriptor[kSubstanceBudgetDescSize])
{
    // A null handle yields an all-zero descriptor, so the caller's buffer is filled in both cases.
    if (handle == nullptr)
        std::memset(descriptor, 0, kSubstanceBudgetDescSize);
    else
        std::memcpy(descriptor, handle->budget, kSubstanceBudgetDescSize);
}

uint32_t SubstanceTestingComputeThreads(const SubstanceHandle* handle)
{
    // A live handle has at least one thread, so 0 can only mean a null handle.
    return handle == nullptr ? 0 : handle->threads;
}
