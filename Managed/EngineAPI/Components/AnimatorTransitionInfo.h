#pragma once

// OrvexEngine.AnimatorTransitionInfo: one transition of an animator layer, with the name queries
// scripts ask of it; entry and exit transitions are told by bits 1 and 2 of its type.

#include <cstdint>

#include "Platform/Xelcor/ClassBuilder.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct AnimatorTransitionInfo
{
    int32_t m_FullPath;
    int32_t m_UserName;
    int32_t m_Name;
    float m_NormalizedTime;
    bool m_AnyState;
    int32_t m_TransitionType;

    XELCOR_MANAGED_CLASS();

    static constexpr int32_t kEntryTransition = 1 << 1;
    static constexpr int32_t kExitTransition = 1 << 2;

    // The name's hash against the transition's name, then its full path.
    bool IsName(System::String* name);
    bool IsUserName(System::String* name);
    int32_t get_fullPathHash() { return m_FullPath; }
    int32_t get_nameHash() { return m_Name; }
    int32_t get_userNameHash() { return m_UserName; }
    float get_normalizedTime() { return m_NormalizedTime; }
    bool get_anyState() { return m_AnyState; }
    bool get_entry() { return (m_TransitionType & kEntryTransition) != 0; }
    bool get_exit() { return (m_TransitionType & kExitTransition) != 0; }
};
}
