/*
 * Builds a muscle clip constant from lists of frame values, with every record allocated from the
 * fixture's blob, and creates sampling memory for it at the end.
 */
#include "Runtime/AnimationStateMachines/Tests/MuscleClipFixture.h"

#include "Runtime/AnimationStateMachines/Human/BuiltInBindingNames.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"

using namespace kinetra;
using namespace kinetra::animation;

MuscleClipFixture::MuscleClipFixture(std::initializer_list<Curve> curves, float sampleRate)
{
    constant = blob.New<ClipMuscleConstant>();
    clip = blob.New<Clip>();
    constant->m_Clip.Set(clip);
    const uint32_t curveCount = uint32_t(curves.size());
    // The first curve sets the frame count for all; the others need at least as many frames, and
    // no curve may be empty.
    const uint32_t frames = curveCount == 0 ? 0 : uint32_t(curves.begin()->frames.size());
    DenseClip& dense = clip->m_DenseClip;
    dense.m_FrameCount = int32_t(frames);
    dense.m_CurveCount = curveCount;
    dense.m_SampleRate = sampleRate;
    ResizeBlobArray(dense.m_SampleArray, blob.allocator, frames * curveCount);
    ResizeBlobArray(constant->m_ValueArrayDelta, blob.allocator, curveCount);
    uint32_t k = 0;
    for (const Curve& curve : curves)
    {
        // Samples lie frame by frame: with three curves, frame 2 of curve 1 is at 2 * 3 + 1 = 7.
        for (uint32_t f = 0; f < frames; ++f)
            dense.m_SampleArray[f * curveCount + k] = curve.frames[f];
        constant->m_ValueArrayDelta[k] = ValueDelta{curve.frames.front(), curve.frames.back()};
        constant->m_IndexArray[FindBuiltInBindingIndex(AnimationNameHash(curve.row))] = int32_t(k);
        ++k;
    }
    constant->m_StartTime = 0.0f;
    // Thirty-one frames at 30 per second span 30 intervals, so the clip stops at 1.0.
    constant->m_StopTime = frames > 1 ? float(frames - 1) / sampleRate : 1.0f;
    memory = CreateClipMemory(*clip, curveCount, blob.allocator);
}
