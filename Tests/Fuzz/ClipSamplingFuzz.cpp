// Links: AnimationStateMachines CoreServices
// Clip records made from the input (streamed words, dense sizes and samples, constant values,
// the used curve count) sampled at times taken from the input, NaN, infinities and backward
// jumps included. Sampling must stay inside the clip's arrays and the output.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/AnimationStateMachines/Clips/ClipSampling.h"
#include "Tests/Fuzz/FuzzSupport.h"

using namespace kinetra;
using namespace kinetra::animation;

namespace
{
// Fills a clip with words of the input, samples it whole at six special times, then uses the
// remaining bytes for pairs of a time and a curve index. Results are not compared; the run
// exercises the memory accesses of the sampling calls. Counts are read before array contents, and
// missing bytes count as zeros. One ClipMemory serves all samples, so earlier times can influence
// later ones.
struct Cursor
{
    const uint8_t* data;
    size_t size;
    uint32_t Word()
    {
        uint32_t word = 0;
        const size_t take = size < 4 ? size : 4;
        std::memcpy(&word, data, take);
        data += take;
        size -= take;
        return word;
    }
    float Float()
    {
        const uint32_t word = Word();
        float value;
        std::memcpy(&value, &word, 4);
        return value;
    }
};

template <class T>
void FillArray(BlobArray<T>& array, memory::Allocator& allocator, Cursor& cursor, uint32_t count)
{
    ResizeBlobArray(array, allocator, count);
    for (uint32_t i = 0; i < array.count; ++i)
    {
        const uint32_t word = cursor.Word();
        // Copies raw bits, so float elements may be NaN; T must be no larger than the 4-byte word.
        std::memcpy(&array[i], &word, sizeof(T));
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool started = (StartQuietRuntimeForFuzzing(), true);
    (void)started;
    Cursor cursor{data, size};
    memory::ChainedAllocator blob(4096);
    memory::KinetraAllocator heap(kMemAnimation);
    Clip clip;
    const uint32_t streamWords = cursor.Word() % 512;
    clip.m_StreamedClip.curveCount = cursor.Word() % 64;
    clip.m_DenseClip.m_FrameCount = int32_t(cursor.Word());
    clip.m_DenseClip.m_CurveCount = cursor.Word() % 64;
    clip.m_DenseClip.m_SampleRate = cursor.Float();
    clip.m_DenseClip.m_BeginTime = cursor.Float();
    const uint32_t samples = cursor.Word() % 1024;
    const uint32_t constants = cursor.Word() % 64;
    // Unlike the other counts this one is not reduced, so it may far exceed the clip's curves.
    const uint32_t used = cursor.Word();
    FillArray(clip.m_StreamedClip.data, blob, cursor, streamWords);
    FillArray(clip.m_DenseClip.m_SampleArray, blob, cursor, samples);
    FillArray(clip.m_ConstantClip.data, blob, cursor, constants);

    ClipMemory* memory = CreateClipMemory(clip, used, heap);
    // The three curve groups have at most 63 curves each, 189 together, so an output of 0 to 255
    // values can be smaller or larger than needed.
    ClipOutput* output = CreateClipOutput(cursor.Word() % 256, heap);
    const float kSpecialTimes[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity(), 0.0f, -1.0f, 1e30f};
    for (float time : kSpecialTimes)
        EvaluateClip(clip, time, *memory, *output);
    // Each pass uses exactly 8 bytes; a shorter tail is dropped.
    while (cursor.size >= 8)
    {
        const float time = cursor.Float();
        const uint32_t index = cursor.Word();
        EvaluateClip(clip, time, *memory, *output);
        // Adding 2 lets the index go up to two places past the end, 0 to 11 for 10 curves, and
        // keeps the divisor above zero for a clip without curves.
        EvaluateClipAtIndex(clip, time, *memory, index % (GetClipCurveCount(clip) + 2));
    }
    // Both records came from this heap and go back to it, unlike the clip's arrays, which belong
    // to the chained allocator.
    DestroyClipOutput(output, heap);
    DestroyClipMemory(memory, heap);
    return 0;
}
