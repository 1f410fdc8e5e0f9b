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
    c.Field<&Info::m_AnyState>("m_AnyState", kFieldPrivate);
    c.Field<&Info::m_TransitionType>("m_TransitionType", kFieldPrivate);
    c.Method<&Info::IsName>("IsName");
    c.Method<&Info::IsUserName>("IsUserName");
    c.Method<&Info::get_fullPathHash>("get_fullPathHash");
    c.Method<&Info::get_nameHash>("get_nameHash");
    c.Method<&Info::get_userNameHash>("get_userNameHash");
    c.Method<&Info::get_normalizedTime>("get_normalizedTime");
    c.Method<&Info::get_anyState>("get_anyState");
    c.Method<&Info::get_entry>("get_entry");
    c.Method<&Info::get_exit>("get_exit");
    c.Property("fullPathHash", "get_fullPathHash");
    c.Property("nameHash", "get_nameHash");
    c.Property("userNameHash", "get_userNameHash");
    c.Property("normalizedTime", "get_normalizedTime");
    c.Property("anyState", "get_anyState");
    c.Property("entry", "get_entry");
    c.Property("exit", "get_exit");
}

namespace OrvexEngine
{
bool AnimatorTransitionInfo::IsName(System::String* name)
{
    const int32_t hash = Animator::StringToHash(name);
    return hash == m_Name || hash == m_FullPath;
}

bool AnimatorTransitionInfo::IsUserName(System::String* name) { return Animator::StringToHash(name) == m_UserName; }
}
