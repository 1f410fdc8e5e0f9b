#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Clips/Clip.h"
#include "Runtime/CoreServices/Memory/KinetraAllocator.h"

namespace kinetra
{
namespace animation
{
// The key of one streamed curve in force from its time on.
struct StreamedCurveKey
{
    float time = 0.0f;
    float c0 = 0.0f;
    float c1 = 0.0f;
    float c2 = 0.0f;
    float c3 = 0.0f;
};

// What one consumer of a clip keeps between samples: the current key of every streamed curve
// and where the stream was left, so forward playback reads only the frames it passes.
struct ClipMemory
{
    OffsetPtr<StreamedCurveKey> m_Cache;
    uint32_t m_CacheCount = 0;
    float m_CachedTime = 0.0f;
    int32_t m_NextFrame = 0;     // byte offset in the stream of the first frame not read
    uint32_t m_ConstantCount = 0;  // constant curves EvaluateClip copies
};

struct ClipOutput
{
    OffsetPtr<float> m_Values;
    uint32_t m_Count = 0;
};

uint32_t GetClipCurveCount(const Clip& clip);
ClipMemory* CreateClipMemory(const Clip& clip, uint32_t usedCurveCount, memory::Allocator& allocator);
void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator);
ClipOutput* CreateClipOutput(uint32_t curveCount, memory::Allocator& allocator);
ClipOutput* CreateClipOutput(const Clip& clip, memory::Allocator& allocator);
void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator);

// Every streamed and dense curve and the memory's constant count of constant curves, in index
// order from the start of the output (never past its count).
void EvaluateClip(const Clip& clip, float time, ClipMemory& memory, ClipOutput& output);
float EvaluateClipAtIndex(const Clip& clip, float time, ClipMemory& memory, uint32_t index);

void SeekStreamedClip(const StreamedClip& streamed, ClipMemory& memory, float time);
void EvaluateStreamedClip(const StreamedClip& streamed, ClipMemory& memory, float time, float* output, uint32_t count);
float EvaluateStreamedClipAtIndex(const StreamedClip& streamed, ClipMemory& memory, float time, uint32_t index);

struct DenseClipFrames
{
    const float* lower = nullptr;  // null when the clip has no readable frames
    const float* upper = nullptr;
    float fraction = 0.0f;
};
DenseClipFrames GetDenseClipFrames(const DenseClip& dense, float time);
void EvaluateDenseClip(const DenseClip& dense, float time, float* output, uint32_t count);
float EvaluateDenseClipAtIndex(const DenseClip& dense, float time, uint32_t index);
void EvaluateConstantClip(const ConstantClip& constant, float* output, uint32_t count);
float EvaluateConstantClipAtIndex(const ConstantClip& constant, uint32_t index);
}  // namespace animation
}  // namespace kinetra
