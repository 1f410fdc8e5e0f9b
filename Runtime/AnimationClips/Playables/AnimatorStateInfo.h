#pragma once

#include <cstdint>

namespace kinetra
{
namespace animation
{
// A state as scripts read it: nine 4-byte fields, the layout the managed record mirrors.
struct AnimatorStateInfo
{
    uint32_t m_NameHash = 0;
    uint32_t m_PathHash = 0;
    uint32_t m_FullPathHash = 0;
    float m_NormalizedTime = 0.0f;
    float m_Length = 0.0f;
    float m_Speed = 0.0f;
    float m_SpeedMultiplier = 0.0f;
    uint32_t m_TagHash = 0;
    int32_t m_Loop = 0;  // the flag in the low byte
};
static_assert(sizeof(AnimatorStateInfo) == 36);

// Which state of a layer a query means.
enum AnimatorStateSlot : int32_t
{
    kCurrentAnimatorState = 0,
    kNextAnimatorState = 1,
    kExitAnimatorState = 2,
};
}  // namespace animation
}  // namespace kinetra
