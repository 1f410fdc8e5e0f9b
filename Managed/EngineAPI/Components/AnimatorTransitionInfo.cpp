/*
 * Describes the animator transition record to the runtime and implements its name tests, which
 * hash the argument with Animator::StringToHash and compare it with stored hashes.
 */
#include "Managed/EngineAPI/Components/AnimatorTransitionInfo.h"

#include "Managed/EngineAPI/Components/Animator.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::AnimatorTransitionInfo, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "AnimatorTransitionInfo", System::ValueType)
{
    using Info = OrvexEngine::AnimatorTransitionInfo;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&Info::m_FullPath>("m_FullPath", kFieldPrivate);
    c.Field<&Info::m_UserName>("m_UserName", kFieldPrivate);
    c.Field<&Info::m_Name>("m_Name", kFieldPrivate);
    c.Field<&Info::m_NormalizedTime>("m_NormalizedTime", kFieldPrivate);
    // A one-byte bool before a 4-byte integer, so padding follows it and m_TransitionType starts
    // at offset 20, not 17.
    c.Field<&Info::m_AnyState>("m_AnyState", kFieldPrivate);
    c.Field<&Info::m_TransitionType>("m_TransitionType", kFieldPrivate);
    c.Method<&Info::IsName>("IsName");
    c.Method<&Info::IsUserName>("IsUserName");
    c.Property<&Info::get_fullPathHash>("fullPathHash");
    c.Property<&Info::get_nameHash>("nameHash");
    c.Property<&Info::get_userNameHash>("userNameHash");
    c.Property<&Info::get_normalizedTime>("normalizedTime");
    c.Property<&Info::get_anyState>("anyState");
    // Entry and exit are separate bits of one field: a type of 2 is entry, 4 is exit, and 6 would
    // report both.
    c.Property<&Info::get_entry>("entry");
    c.Property<&Info::get_exit>("exit");
}

namespace OrvexEngine
{
// The user name is not consulted here; a transition known only by that name needs IsUserName.
bool AnimatorTransitionInfo::IsName(System::String* name)
{
    const int32_t hash = Animator::StringToHash(name);
    return hash == m_Name || hash == m_FullPath;
}

bool AnimatorTransitionInfo::IsUserName(System::String* name) { return Animator::StringToHash(name) == m_UserName; }
}
