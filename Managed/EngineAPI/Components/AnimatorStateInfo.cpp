#include "Managed/EngineAPI/Components/AnimatorStateInfo.h"

#include "Managed/EngineAPI/Components/Animator.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::AnimatorStateInfo, OrvexEngine::kEngineImageName, "OrvexEngine", "AnimatorStateInfo",
                    System::ValueType)
{
    using Info = OrvexEngine::AnimatorStateInfo;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&Info::m_Name>("m_Name", kFieldPrivate);
    c.Field<&Info::m_Path>("m_Path", kFieldPrivate);
    c.Field<&Info::m_FullPath>("m_FullPath", kFieldPrivate);
    c.Field<&Info::m_NormalizedTime>("m_NormalizedTime", kFieldPrivate);
    c.Field<&Info::m_Length>("m_Length", kFieldPrivate);
    c.Field<&Info::m_Speed>("m_Speed", kFieldPrivate);
    c.Field<&Info::m_SpeedMultiplier>("m_SpeedMultiplier", kFieldPrivate);
    c.Field<&Info::m_Tag>("m_Tag", kFieldPrivate);
    c.Field<&Info::m_Loop>("m_Loop", kFieldPrivate);
    c.Method<&Info::IsName>("IsName");
    c.Method<&Info::IsTag>("IsTag");
    c.Method<&Info::get_fullPathHash>("get_fullPathHash");
    c.Method<&Info::get_pathHash>("get_pathHash");
    c.Method<&Info::get_stateNameHash>("get_stateNameHash");
    c.Method<&Info::get_nameHash>("get_nameHash")
        .Attribute<System::ObsoleteAttribute>("Use AnimatorStateInfo.fullPathHash instead.");
    c.Method<&Info::get_normalizedTime>("get_normalizedTime");
    c.Method<&Info::get_length>("get_length");
    c.Method<&Info::get_speed>("get_speed");
    c.Method<&Info::get_speedMultiplier>("get_speedMultiplier");
    c.Method<&Info::get_tagHash>("get_tagHash");
    c.Method<&Info::get_loop>("get_loop");
    c.Property("fullPathHash", "get_fullPathHash");
    c.Property("pathHash", "get_pathHash");
    c.Property("stateNameHash", "get_stateNameHash");
    c.Property("nameHash", "get_nameHash");
    c.Property("normalizedTime", "get_normalizedTime");
    c.Property("length", "get_length");
    c.Property("speed", "get_speed");
    c.Property("speedMultiplier", "get_speedMultiplier");
    c.Property("tagHash", "get_tagHash");
    c.Property("loop", "get_loop");
}

namespace OrvexEngine
{
bool AnimatorStateInfo::IsName(System::String* name)
{
    const int32_t hash = Animator::StringToHash(name);
    return hash == m_FullPath || hash == m_Name || hash == m_Path;
}

bool AnimatorStateInfo::IsTag(System::String* tag) { return Animator::StringToHash(tag) == m_Tag; }
}
