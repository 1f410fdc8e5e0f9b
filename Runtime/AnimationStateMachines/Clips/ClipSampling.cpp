/*
 * Samples a clip whose curves are split into streamed polynomial keys, dense frame rows and
 * constants, numbered in that order. Streamed curves depend on state: SeekStreamedClip walks the
 * word stream up to the asked time and leaves the keys in force in ClipMemory, where the
 * evaluators read them, so a memory belongs with the clip it was created for. Dense and constant
 * curves are computed from the clip alone. Streamed and dense curves without readable data give 0.
 */
#include "Runtime/AnimationStateMachines/Clips/ClipSampling.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"

namespace kinetra
{
namespace animation
{
namespace
{
// A frame in the stream is its time and key count, then its keys, each a curve index and four
// coefficients. With 2 keys it takes 2 + 2 * 5 = 12 words, or 48 bytes.
constexpr uint32_t kFrameHeaderWords = 2;
constexpr uint32_t kKeyWords = 5;

float WordAsFloat(uint32_t word)
{
    float value;
    std::memcpy(&value, &word, sizeof(value));
    return value;
}

// The cubic runs on time since the key, not on clip time. With key time 1, c0 = c1 = 0, c2 = 2 and
// c3 = 3, sampling at 1.5 gives 2 * 0.5 + 3 = 4.
float EvaluateKey(const StreamedCurveKey& key, float time)
{
    const float dt = time - key.time;
    return ((key.c0 * dt + key.c1) * dt + key.c2) * dt + key.c3;
}

// Curves of the clip a consumer may read (a dense clip whose samples do not cover its frames
// has none that can be read).
bool DenseFramesReadable(const DenseClip& dense)
{
    // Widened to 64 bits so that large counts cannot wrap to a small product and pass; the frame
    // count is known to be positive by then.
    return dense.m_FrameCount > 0 && dense.m_CurveCount != 0 &&
           static_cast<uint64_t>(dense.m_FrameCount) * dense.m_CurveCount <= dense.m_SampleArray.count;
}

// Converting NaN or an out-of-range float to an integer is undefined in C++, so those cases are
// settled before the cast. 2147483520 is the largest float below 2^31.
int32_t TruncateToFrame(float integral)
{
    if (std::isnan(integral))
        return 0;
    if (integral >= 2147483520.0f)
        return INT32_MAX;
    if (integral <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(integral);
}
}  // namespace

uint32_t GetClipCurveCount(const Clip& clip)
{
    return clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount + clip.m_ConstantClip.data.count;
}

ClipMemory* CreateClipMemory(const Clip& clip, uint32_t usedCurveCount, memory::Allocator& allocator)
{
    ClipMemory* memory = NewBlobRecord<ClipMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    // A used count below S + D or above S + D + C would copy nothing sensible: clamp to [0, C].
    const int64_t constants = int64_t(usedCurveCount) - int64_t(clip.m_StreamedClip.curveCount) -
                              int64_t(clip.m_DenseClip.m_CurveCount);
    // With 3 streamed, 2 dense and 10 constant curves, a used count of 9 gives 4, a count of 4
    // gives -1 and so 0, and 20 gives 15 and so 10.
    memory->m_ConstantCount = uint32_t(std::clamp<int64_t>(constants, 0, clip.m_ConstantClip.data.count));
    const uint32_t keys = clip.m_StreamedClip.curveCount;
    StreamedCurveKey* cache = NewZeroedBlobArray<StreamedCurveKey>(allocator, keys);
    memory->m_Cache.Set(cache);
    memory->m_CacheCount = cache == nullptr ? 0 : keys;
    // Earlier than any finite time, so the first sample reads the stream from its start.
    memory->m_CachedTime = -std::numeric_limits<float>::infinity();
    memory->m_NextFrame = 0;
    return memory;
}

void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // The cache is its own allocation and is reached through the record, so it has to go first.
    if (!memory->m_Cache.IsNull())
        allocator.Deallocate(memory->m_Cache.Get());
    DeleteBlobRecord(memory, allocator);
}

ClipOutput* CreateClipOutput(uint32_t curveCount, memory::Allocator& allocator)
{
    ClipOutput* output = NewBlobRecord<ClipOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    float* values = NewZeroedBlobArray<float>(allocator, curveCount);
    output->m_Values.Set(values);
    output->m_Count = values == nullptr ? 0 : curveCount;
    return output;
}

ClipOutput* CreateClipOutput(const Clip& clip, memory::Allocator& allocator)
{
    return CreateClipOutput(GetClipCurveCount(clip), allocator);
}

void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    if (!output->m_Values.IsNull())
        allocator.Deallocate(output->m_Values.Get());
    DeleteBlobRecord(output, allocator);
}

void SeekStreamedClip(const StreamedClip& streamed, ClipMemory& memory, float time)
{
    if (time == memory.m_CachedTime)
        return;
    // Keys already passed may have been overwritten in the cache, so going back means replaying
    // the stream from its first frame.
    if (memory.m_CachedTime > time)
    {
        memory.m_NextFrame = 0;
        memory.m_CachedTime = -std::numeric_limits<float>::infinity();
    }
    const uint32_t* words = streamed.data.begin();
    const uint64_t wordCount = streamed.data.count;
    uint64_t word = static_cast<uint32_t>(std::max(memory.m_NextFrame, 0)) / 4u;
    StreamedCurveKey* cache = memory.m_Cache.Get();
    const uint32_t cacheCount = std::min(memory.m_CacheCount, streamed.curveCount);
    // A stream without a frame past the time stops at the end of its words, keeping the keys
    // read so far.
    while (word + kFrameHeaderWords <= wordCount)
    {
        const float frameTime = WordAsFloat(words[word]);
        // Written as a negation so that a NaN frame time also ends the walk.
        if (!(frameTime <= time))
            break;
        const uint64_t keyCount = words[word + 1];
        if (keyCount > (wordCount - word - kFrameHeaderWords) / kKeyWords)
            break;
        const uint32_t* key = words + word + kFrameHeaderWords;
        for (uint64_t k = 0; k < keyCount; ++k, key += kKeyWords)
        {
            if (key[0] >= cacheCount)
                continue;
            cache[key[0]] = StreamedCurveKey{frameTime, WordAsFloat(key[1]), WordAsFloat(key[2]), WordAsFloat(key[3]),
                                             WordAsFloat(key[4])};
        }
        const uint64_t next = word + kFrameHeaderWords + keyCount * kKeyWords;
        // The resume position is kept as a 32-bit byte offset, so the walk does not move past what
        // that can hold.
        if (next * 4 > uint64_t(INT32_MAX))
            break;
        word = next;
    }
    memory.m_CachedTime = time;
    memory.m_NextFrame = static_cast<int32_t>(word * 4);
}

void EvaluateStreamedClip(const StreamedClip& streamed, ClipMemory& memory, float time, float* output, uint32_t count)
{
    SeekStreamedClip(streamed, memory, time);
    const StreamedCurveKey* cache = memory.m_Cache.Get();
    const uint32_t keys = std::min(count, memory.m_CacheCount);
    for (uint32_t i = 0; i < keys; ++i)
        output[i] = EvaluateKey(cache[i], time);
    for (uint32_t i = keys; i < count; ++i)
        output[i] = 0.0f;
}

float EvaluateStreamedClipAtIndex(const StreamedClip& streamed, ClipMemory& memory, float time, uint32_t index)
{
    SeekStreamedClip(streamed, memory, time);
    if (index >= memory.m_CacheCount)
        return 0.0f;
    return EvaluateKey(memory.m_Cache[index], time);
}

// Time becomes a position in frames: its whole part picks the row, its fraction the blend towards
// the next. With begin time 0, rate 30 and 20 frames, 0.55 s gives 16.5, so rows 16 and 17 at 0.5;
// 1.0 s gives 30 and both rows clamp to 19.
DenseClipFrames GetDenseClipFrames(const DenseClip& dense, float time)
{
    DenseClipFrames frames;
    if (!DenseFramesReadable(dense))
        return frames;
    const float x = (time - dense.m_BeginTime) * dense.m_SampleRate;
    float integral = 0.0f;
    frames.fraction = std::modf(x, &integral);
    const int32_t frame = TruncateToFrame(integral);
    const int32_t last = dense.m_FrameCount - 1;
    const int32_t lower = std::min(std::max(frame, 0), last);
    const int64_t next = int64_t(frame) + 1;
    const int32_t upper = next <= 0 || next > INT32_MAX ? 0 : std::min(static_cast<int32_t>(next), last);
    frames.lower = dense.m_SampleArray.begin() + uint64_t(lower) * dense.m_CurveCount;
    frames.upper = dense.m_SampleArray.begin() + uint64_t(upper) * dense.m_CurveCount;
    return frames;
}

void EvaluateDenseClip(const DenseClip& dense, float time, float* output, uint32_t count)
{
    const DenseClipFrames frames = GetDenseClipFrames(dense, time);
    const uint32_t curves = std::min(count, dense.m_CurveCount);
    for (uint32_t k = 0; k < curves; ++k)
        output[k] = frames.lower == nullptr ? 0.0f : frames.lower[k] + frames.fraction * (frames.upper[k] - frames.lower[k]);
}

float EvaluateDenseClipAtIndex(const DenseClip& dense, float time, uint32_t index)
{
    const DenseClipFrames frames = GetDenseClipFrames(dense, time);
    if (frames.lower == nullptr || index >= dense.m_CurveCount)
        return 0.0f;
    return frames.lower[index] + (frames.upper[index] - frames.lower[index]) * frames.fraction;
}

void EvaluateConstantClip(const ConstantClip& constant, float* output, uint32_t count)
{
    const uint32_t copied = std::min(count, constant.data.count);
    if (copied != 0)
        std::memcpy(output, constant.data.begin(), sizeof(float) * copied);
}

float EvaluateConstantClipAtIndex(const ConstantClip& constant, uint32_t index)
{
    return index < constant.data.count ? constant.data[index] : 0.0f;
}

// Each group takes what it can of the room left by the one before. With 3 streamed curves, 2
// dense, a constant count of 4 and an output of 7, it writes 3, 2 and 2. Entries past the written
// ones keep their old values.
void EvaluateClip(const Clip& clip, float time, ClipMemory& memory, ClipOutput& output)
{
    float* values = output.m_Values.Get();
    uint32_t room = output.m_Count;
    const uint32_t streamed = std::min(clip.m_StreamedClip.curveCount, room);
    if (streamed != 0)
        EvaluateStreamedClip(clip.m_StreamedClip, memory, time, values, streamed);
    values += streamed;
    room -= streamed;
    const uint32_t dense = std::min(clip.m_DenseClip.m_CurveCount, room);
    if (dense != 0)
        EvaluateDenseClip(clip.m_DenseClip, time, values, dense);
    values += dense;
    room -= dense;
    const uint32_t constants = std::min(memory.m_ConstantCount, room);
    if (constants != 0)
        EvaluateConstantClip(clip.m_ConstantClip, values, constants);
}

// With 3 streamed and 2 dense curves, index 6 becomes 3 after the first subtraction and constant 1
// after the second. The memory's constant count plays no part here, so constants that EvaluateClip
// leaves out can still be read.
float EvaluateClipAtIndex(const Clip& clip, float time, ClipMemory& memory, uint32_t index)
{
    const uint32_t streamed = clip.m_StreamedClip.curveCount;
    if (index < streamed)
        return EvaluateStreamedClipAtIndex(clip.m_StreamedClip, memory, time, index);
    const uint32_t denseIndex = index - streamed;
    if (denseIndex >= clip.m_DenseClip.m_CurveCount)
        return EvaluateConstantClipAtIndex(clip.m_ConstantClip, denseIndex - clip.m_DenseClip.m_CurveCount);
    return EvaluateDenseClipAtIndex(clip.m_DenseClip, time, denseIndex);
}
}  // namespace animation
}  // namespace kinetra
