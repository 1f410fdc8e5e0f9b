#pragma once

// OrvexEngine.AnimatorStateInfo: one state of an animator layer as the engine reports it, in the
// engine's nine-field layout, with the name and tag queries scripts ask of it.

#include <cstdint>

#include "Platform/Xelcor/ClassBuilder.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct AnimatorStateInfo
{
    int32_t m_Name;
    int32_t m_Path;
    int32_t m_FullPath;
    float m_NormalizedTime;
    float m_Length;
    float m_Speed;
    float m_SpeedMultiplier;
    int32_t m_Tag;
    int32_t m_Loop;

    XELCOR_MANAGED_CLASS();

    // The name's hash against the full path, then the state's own name, then the path.
    bool IsName(System::String* name);
    bool IsTag(System::String* tag);
    int32_t get_fullPathHash() { return m_FullPath; }
    int32_t get_pathHash() { return m_Path; }
    int32_t get_stateNameHash() { return m_Name; }
    // Kept for older scripts: the path hash.
    int32_t get_nameHash() { return m_Path; }
    float get_normalizedTime() { return m_NormalizedTime; }
    float get_length() { return m_Length; }
    float get_speed() { return m_Speed; }
    float get_speedMultiplier() { return m_SpeedMultiplier; }
    int32_t get_tagHash() { return m_Tag; }
    bool get_loop() { return m_Loop != 0; }
};
static_assert(sizeof(AnimatorStateInfo) == 36, "nine 4-byte fields, as the engine writes them");
}
