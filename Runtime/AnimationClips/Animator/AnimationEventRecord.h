#pragma once

#include <cstdint>

#include "Runtime/AnimationClips/Playables/AnimatorStateInfo.h"
#include "Runtime/Mono/ScriptingWrappers.h"

// The clip a fired event came from, as scripts read it: {instance ID, weight}.
struct AnimatorClipInfo
{
    int32_t m_ClipInstanceID = 0;
    float m_Weight = 0.0f;
};
static_assert(sizeof(AnimatorClipInfo) == 8);

// The fields of the managed event object the engine fills before a call, in their order.
struct AnimationEventRecord
{
    float time = 0.0f;
    ScriptingStringPtr functionName = nullptr;
    ScriptingStringPtr data = nullptr;
    ScriptingObjectPtr objectReferenceParameter = nullptr;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    int32_t messageOptions = 0;
    int32_t source = 0;  // 2 when fired by an animator with clip information
    ScriptingObjectPtr stateSender = nullptr;
    kinetra::animation::AnimatorStateInfo animatorStateInfo;
    AnimatorClipInfo animatorClipInfo;
};

inline constexpr int32_t kAnimationEventFiredByAnimator = 2;
