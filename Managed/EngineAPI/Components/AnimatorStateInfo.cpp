/*
 * Describes the animator state record to the runtime and implements its name and tag tests. The
 * record stores hashes, not text, so a test hashes its argument with Animator::StringToHash and
 * compares integers.
 */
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
    // Described in the struct's order, which is the layout the engine writes.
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
    // This getter returns the path hash, while the replacement named in the message returns the
    // full path hash, so stored values do not carry over from one to the other.
    c.Method<&Info::get_nameHash>("get_nameHash")
        .Attribute<System::ObsoleteAttribute>("Use AnimatorStateInfo.fullPathHash instead.");
    c.Property<&Info::get_fullPathHash>("fullPathHash");
    c.Property<&Info::get_pathHash>("pathHash");
    c.Property<&Info::get_stateNameHash>("stateNameHash");
    c.Property("nameHash", "get_nameHash");
    c.Property<&Info::get_normalizedTime>("normalizedTime");
    c.Property<&Info::get_length>("length");
    c.Property<&Info::get_speed>("speed");
    c.Property<&Info::get_speedMultiplier>("speedMultiplier");
    c.Property<&Info::get_tagHash>("tagHash");
    // Stored as a 4-byte integer to keep the record at 36 bytes; the getter turns any nonzero
    // value into true.
    c.Property<&Info::get_loop>("loop");
}

namespace OrvexEngine
{
// One hash is compared with three fields, so a script may pass any of the three forms of the name.
bool AnimatorStateInfo::IsName(System::String* name)
{
    const int32_t hash = Animator::StringToHash(name);
    return hash == m_FullPath || hash == m_Name || hash == m_Path;
}

// A null tag hashes to 0 and therefore matches a state whose m_Tag is 0.
bool AnimatorStateInfo::IsTag(System::String* tag) { return Animator::StringToHash(tag) == m_Tag; }
}
