#pragma once

// OrvexEngine.AnimatorClipInfo: a clip an animator plays and its weight, in the engine's
// 8-byte layout.

#include <cstdint>

#include "Platform/Xelcor/ClassBuilder.h"

namespace OrvexEngine
{
struct AnimatorClipInfo
{
    int32_t m_ClipInstanceID;
    float m_Weight;

    XELCOR_MANAGED_CLASS();
};
static_assert(sizeof(AnimatorClipInfo) == 8, "the clip record crosses as an ID and a weight");
}
