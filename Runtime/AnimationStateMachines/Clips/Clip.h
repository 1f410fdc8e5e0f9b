#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Blob/OffsetPtr.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayConstant.h"

namespace kinetra
{
namespace animation
{
// Keyed cubic curves as a stream of frames {float time, uint32 key count n, n x {uint32 curve,
// c0, c1, c2, c3}} in increasing time.
struct StreamedClip
{
    BlobArray<uint32_t> data;
    uint32_t curveCount = 0;
};

// Sampled frames, frame-major: curve k of frame f is m_SampleArray[f * m_CurveCount + k].
struct DenseClip
{
    int32_t m_FrameCount = 0;
    uint32_t m_CurveCount = 0;
    float m_SampleRate = 0.0f;
    float m_BeginTime = 0.0f;
    BlobArray<float> m_SampleArray;
};

struct ConstantClip
{
    BlobArray<float> data;
};

// A clip's curves in three stored forms; curve indices run over the streamed, then the dense,
// then the constant curves.
struct Clip
{
    StreamedClip m_StreamedClip;
    DenseClip m_DenseClip;
    ConstantClip m_ConstantClip;
    OffsetPtr<ValueArrayConstant> m_Binding;
};

// The baked run-time form of an animation clip; its layout belongs to the clip layer.
struct ClipMuscleConstant;
}  // namespace animation
}  // namespace kinetra
