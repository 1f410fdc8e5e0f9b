/*
 * Checks how streamed, dense and constant curves are sampled from a clip. Tests fill the fixture's
 * clip, create a ClipMemory from it, then evaluate one curve by index or the whole clip into a
 * ClipOutput. The memory keeps the streamed read position and cached keys between calls, so the
 * order of sampled times matters and some tests compare a played memory with a fresh one. Clip
 * data has to be set before the memory is created, because the memory takes its counts from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/AnimationStateMachines/Clips/ClipSampling.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationTestSupport.h"

using namespace kinetra::animation;

namespace
{
// Copies the bits instead of converting the number, since a stream holds float times and
// coefficients beside integer counts and curve indices in one word array.
uint32_t Word(float value)
{
    uint32_t word;
    std::memcpy(&word, &value, sizeof(word));
    return word;
}

// Takes five words in the stream: the curve index, then the coefficients from the cubic term c0
// down to the constant c3. Tests brace-initialise it, so member order matters.
struct Key
{
    uint32_t curve;
    float c0, c1, c2, c3;
};

// Builds a streamed clip frame by frame.
struct StreamBuilder
{
    std::vector<uint32_t> words;
    // Writes the time, the key count, then five words per key, so a frame with one key takes 2 + 5
    // = 7 words. Frames are not sorted; callers append them in rising time.
    StreamBuilder& Frame(float time, std::initializer_list<Key> keys)
    {
        words.push_back(Word(time));
        words.push_back(uint32_t(keys.size()));
        for (const Key& key : keys)
        {
            words.push_back(key.curve);
            for (float c : {key.c0, key.c1, key.c2, key.c3})
                words.push_back(Word(c));
        }
        return *this;
    }
};

class ClipSamplingTest : public testing::Test
{
protected:
    // This body runs before the members are destroyed, so heap is still alive when memories and
    // outputs return to it.
    ~ClipSamplingTest() override
    {
        for (ClipMemory* memory : memories)
            DestroyClipMemory(memory, heap);
        for (ClipOutput* output : outputs)
            DestroyClipOutput(output, heap);
    }
    void SetStream(const StreamBuilder& builder, uint32_t curves)
    {
        kinetra::ResizeBlobArray(clip.m_StreamedClip.data, blob.allocator, uint32_t(builder.words.size()));
        std::memcpy(clip.m_StreamedClip.data.begin(), builder.words.data(), builder.words.size() * 4);
        clip.m_StreamedClip.curveCount = curves;
    }
    void SetDense(int32_t frames, uint32_t curves, float rate, std::initializer_list<float> samples)
    {
        clip.m_DenseClip.m_FrameCount = frames;
        clip.m_DenseClip.m_CurveCount = curves;
        clip.m_DenseClip.m_SampleRate = rate;
        blob.Fill(clip.m_DenseClip.m_SampleArray, samples);
    }
    ClipMemory* Memory(uint32_t used)
    {
        memories.push_back(CreateClipMemory(clip, used, heap));
        return memories.back();
    }
    ClipOutput* Output(uint32_t count)
    {
        outputs.push_back(CreateClipOutput(count, heap));
        return outputs.back();
    }

    // Declared before clip, and so destroyed after it, because the clip's arrays come from
    // blob.allocator.
    TestBlob blob;
    kinetra::memory::KinetraAllocator heap{kMemAnimation};
    Clip clip;
    std::vector<ClipMemory*> memories;
    std::vector<ClipOutput*> outputs;
};
}  // namespace

TEST_F(ClipSamplingTest, AStreamedKeyIsACubicInTheTimeSinceItsFrame)
{
    SetStream(StreamBuilder().Frame(0.0f, {{0, 1, 2, 3, 4}}).Frame(10.0f, {}), 1);
    ClipMemory* memory = Memory(1);
    // With dt = 0.25 the terms are 1 * 0.015625 + 2 * 0.0625 + 3 * 0.25 + 4 = 4.890625; another
    // coefficient order would give another sum.
    EXPECT_FLOAT_EQ(EvaluateClipAtIndex(clip, 0.25f, *memory, 0), 4.890625f);
    // A frame whose time equals the sample time is read: dt 0 gives c3.
    SetStream(StreamBuilder().Frame(0.0f, {{0, 1, 2, 3, 4}}).Frame(1.0f, {{0, 0, 0, 0, 7}}).Frame(10.0f, {}), 1);
    EXPECT_FLOAT_EQ(EvaluateClipAtIndex(clip, 1.0f, *Memory(1), 0), 7.0f);
}

TEST_F(ClipSamplingTest, SeekingBackRestartsAndKeepsEarlierKeysBeforeTheFirstFrame)
{
    SetStream(StreamBuilder()
                  .Frame(0.2f, {{0, 0, 0, 1, 0}, {1, 0, 0, 0, 5}})
                  .Frame(0.8f, {{0, 0, 0, 0, 9}, {1, 0, 0, 0, 6}})
                  .Frame(100.0f, {}),
              2);
    ClipMemory* played = Memory(2);
    ClipOutput* output = Output(2);
    EvaluateClip(clip, 1.0f, *played, *output);
    EXPECT_EQ(output->m_Values[1], 6.0f);
    // Going back from 1.0 to 0.5 has to drop the frame at 0.8: curve 0 is again the slope of 1
    // from 0.2, about 0.3, and curve 1 returns from 6 to 5.
    EvaluateClip(clip, 0.5f, *played, *output);
    const float afterRestart[] = {output->m_Values[0], output->m_Values[1]};
    ClipOutput* fresh = Output(2);
    EvaluateClip(clip, 0.5f, *Memory(2), *fresh);
    EXPECT_EQ(afterRestart[0], fresh->m_Values[0]);
    EXPECT_EQ(afterRestart[1], fresh->m_Values[1]);
    // Before the first frame a restart keeps what was read; a fresh memory has zeros.
    EvaluateClip(clip, 0.1f, *played, *output);
    EXPECT_EQ(output->m_Values[1], 5.0f);
    EvaluateClip(clip, 0.1f, *Memory(2), *fresh);
    EXPECT_EQ(fresh->m_Values[1], 0.0f);
}

TEST_F(ClipSamplingTest, TheSameTimeTwiceLeavesTheCacheAndTheNextFrameAlone)
{
    SetStream(StreamBuilder().Frame(0.0f, {{0, 0, 0, 0, 1}}).Frame(0.5f, {{0, 0, 0, 0, 2}}).Frame(9.0f, {}), 1);
    ClipMemory* memory = Memory(1);
    SeekStreamedClip(clip.m_StreamedClip, *memory, 0.7f);
    const int32_t next = memory->m_NextFrame;
    // 42 is in neither frame, so it serves as a marker: reading the frame at 0.5 again would put 2
    // back.
    memory->m_Cache[0].c3 = 42.0f;
    SeekStreamedClip(clip.m_StreamedClip, *memory, 0.7f);
    EXPECT_EQ(memory->m_NextFrame, next);
    EXPECT_EQ(memory->m_Cache[0].c3, 42.0f);
}

TEST_F(ClipSamplingTest, MalformedStreamsStayInsideTheirWords)
{
    // No closing frame, a truncated frame, and a key for a curve past the curve count.
    StreamBuilder builder;
    builder.Frame(0.0f, {{0, 0, 0, 0, 3}, {5, 0, 0, 0, 8}}).Frame(0.5f, {{0, 0, 0, 0, 4}});
    // This frame announces 1000 keys, but the words end right after the count. Sampling at 5.0
    // must stop at the frame at 0.5 and give 4.
    builder.words.push_back(Word(0.6f));
    builder.words.push_back(1000);
    SetStream(builder, 1);
    ClipMemory* memory = Memory(1);
    EXPECT_EQ(EvaluateClipAtIndex(clip, 5.0f, *memory, 0), 4.0f);
    // The values for these times are not checked, only that the memory stays usable: sampling at
    // 0.25 afterwards must still find the first frame's 3.
    for (float time : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()})
        EvaluateClipAtIndex(clip, time, *memory, 0);
    EXPECT_EQ(EvaluateClipAtIndex(clip, 0.25f, *memory, 0), 3.0f);
}

TEST_F(ClipSamplingTest, DenseFramesInterpolateAndHoldTheirEnds)
{
    struct Case
    {
        float time;
        float expected;
    };
    // At 2 samples per second the values 0, 1 and 3 sit at 0, 0.5 and 1 second. Time 0.75 is frame
    // position 1.5, halfway from 1 to 3, so 2. Time -0.25 extends the first segment back to -0.5,
    // while -5 gives the first sample.
    const Case kCases[] = {{0.25f, 0.5f}, {1.2f, 3.0f}, {0.75f, 2.0f}, {5.0f, 3.0f}, {-5.0f, 0.0f}, {-0.25f, -0.5f}};
    SetDense(3, 1, 2.0f, {0.0f, 1.0f, 3.0f});
    for (const Case& c : kCases)
        EXPECT_FLOAT_EQ(EvaluateDenseClipAtIndex(clip.m_DenseClip, c.time, 0), c.expected) << c.time;
    SetDense(1, 1, 2.0f, {4.0f});
    EXPECT_EQ(EvaluateDenseClipAtIndex(clip.m_DenseClip, 3.0f, 0), 4.0f);
    // Curves without frames, or samples that do not cover the frames, give zeros.
    for (int32_t frames : {0, 5, -1})
    {
        // With two curves, 5 frames would need 10 samples where 2 exist. The 9s below prove that
        // the zeros are really written.
        SetDense(frames, 2, 2.0f, {1.0f, 2.0f});
        float values[2] = {9.0f, 9.0f};
        EvaluateDenseClip(clip.m_DenseClip, 0.5f, values, 2);
        EXPECT_EQ(values[0], 0.0f) << frames;
        EXPECT_EQ(values[1], 0.0f) << frames;
    }
}

TEST_F(ClipSamplingTest, CurveIndicesRunOverStreamedDenseThenConstantCurves)
{
    SetStream(StreamBuilder().Frame(0.0f, {{0, 0, 0, 0, 1}}).Frame(9.0f, {}), 1);
    SetDense(2, 1, 1.0f, {2.0f, 2.0f});
    blob.Fill(clip.m_ConstantClip.data, {3.0f, 4.0f});
    ClipMemory* memory = Memory(GetClipCurveCount(clip));
    EXPECT_EQ(EvaluateClipAtIndex(clip, 0.5f, *memory, 1), 2.0f);
    EXPECT_EQ(EvaluateClipAtIndex(clip, 0.5f, *memory, 2), 3.0f);
    EXPECT_EQ(EvaluateClipAtIndex(clip, 0.5f, *memory, 3), 4.0f);
    EXPECT_EQ(EvaluateClipAtIndex(clip, 0.5f, *memory, 4), 0.0f);
    // A used count of S + D copies no constant; the places after keep their contents.
    ClipOutput* output = Output(4);
    output->m_Values[2] = output->m_Values[3] = -1.0f;
    EvaluateClip(clip, 0.5f, *Memory(2), *output);
    EXPECT_EQ(output->m_Values[0], 1.0f);
    EXPECT_EQ(output->m_Values[1], 2.0f);
    EXPECT_EQ(output->m_Values[2], -1.0f);
    EvaluateClip(clip, 0.5f, *memory, *output);
    EXPECT_EQ(output->m_Values[3], 4.0f);
}

TEST_F(ClipSamplingTest, TheConstantCountIsClampedToTheConstantCurves)
{
    blob.Fill(clip.m_ConstantClip.data, {3.0f, 4.0f});
    SetDense(1, 2, 1.0f, {0.0f, 0.0f});
    // The two dense curves count first: 1 leaves no constants and must not wrap below zero, 3
    // leaves one, and 100 is cut to the two that exist.
    EXPECT_EQ(Memory(1)->m_ConstantCount, 0u);
    EXPECT_EQ(Memory(3)->m_ConstantCount, 1u);
    EXPECT_EQ(Memory(100)->m_ConstantCount, 2u);
    // An empty clip writes nothing.
    Clip empty;
    ClipMemory* memory = CreateClipMemory(empty, 0, heap);
    ClipOutput* output = Output(1);
    output->m_Values[0] = 5.0f;
    EvaluateClip(empty, 1.0f, *memory, *output);
    EXPECT_EQ(output->m_Values[0], 5.0f);
    DestroyClipMemory(memory, heap);
}
