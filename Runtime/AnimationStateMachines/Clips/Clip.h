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

    static const char* GetTypeString() { return "StreamedClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        TransferBlobArray(transfer, data, "data", allocator);
        transfer.Transfer(curveCount, "curveCount");
    }
};

// Sampled frames, frame-major: curve k of frame f is m_SampleArray[f * m_CurveCount + k].
struct DenseClip
{
    int32_t m_FrameCount = 0;
    uint32_t m_CurveCount = 0;
    float m_SampleRate = 0.0f;
    float m_BeginTime = 0.0f;
    BlobArray<float> m_SampleArray;

    static const char* GetTypeString() { return "DenseClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        transfer.Transfer(m_FrameCount, "m_FrameCount");
        transfer.Transfer(m_CurveCount, "m_CurveCount");
        transfer.Transfer(m_SampleRate, "m_SampleRate");
        transfer.Transfer(m_BeginTime, "m_BeginTime");
        TransferBlobArray(transfer, m_SampleArray, "m_SampleArray", allocator);
    }
};

struct ConstantClip
{
    BlobArray<float> data;

    static const char* GetTypeString() { return "ConstantClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        TransferBlobArray(transfer, data, "data", allocator);
    }
};

// A clip's curves in three stored forms; curve indices run over the streamed, then the dense,
// then the constant curves.
struct Clip
{
    StreamedClip m_StreamedClip;
    DenseClip m_DenseClip;
    ConstantClip m_ConstantClip;
    OffsetPtr<ValueArrayConstant> m_Binding;

    static const char* GetTypeString() { return "Clip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        TransferBlobRecord(transfer, m_StreamedClip, "m_StreamedClip", allocator);
        TransferBlobRecord(transfer, m_DenseClip, "m_DenseClip", allocator);
        TransferBlobRecord(transfer, m_ConstantClip, "m_ConstantClip", allocator);
        TransferBlobPointer(transfer, m_Binding, "m_Binding", allocator);
    }
};
}  // namespace animation
}  // namespace kinetra
