/*
 * Describes the animation event class to the runtime and implements its constructor, its
 * source-checked accessors and its hash. A new event has no source; m_Source later decides which
 * of the sender, state and clip fields are meaningful. The accessors compare it with the kind they
 * expect, log an error on a mismatch and still return the field, so callers must test
 * isFiredByLegacy or isFiredByAnimator first if they want no log.
 */
#include "Managed/EngineAPI/Components/AnimationEvent.h"

#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"

XELCOR_DEFINE_CLASS(OrvexEngine::AnimationEvent, OrvexEngine::kEngineImageName, "OrvexEngine", "AnimationEvent",
                    System::Object)
{
    using Event = OrvexEngine::AnimationEvent;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // The fields are described in the order the struct declares them, which is the order the
    // engine fills; keep both in step when adding one.
    c.Field<&Event::m_Time>("m_Time", kFieldPrivate);
    c.Field<&Event::m_FunctionName>("m_FunctionName", kFieldPrivate);
    c.Field<&Event::m_StringParameter>("m_StringParameter", kFieldPrivate);
    c.Field<&Event::m_ObjectReferenceParameter>("m_ObjectReferenceParameter", kFieldPrivate);
    c.Field<&Event::m_FloatParameter>("m_FloatParameter", kFieldPrivate);
    c.Field<&Event::m_IntParameter>("m_IntParameter", kFieldPrivate);
    c.Field<&Event::m_MessageOptions>("m_MessageOptions", kFieldPrivate);
    c.Field<&Event::m_Source>("m_Source", kFieldPrivate);
    c.Field<&Event::m_StateSender>("m_StateSender", kFieldPrivate);
    c.Field<&Event::m_AnimatorStateInfo>("m_AnimatorStateInfo", kFieldPrivate);
    c.Field<&Event::m_AnimatorClipInfo>("m_AnimatorClipInfo", kFieldPrivate);
    c.Constructor<&Event::_ctor>();
    // The accessors of data are registered as methods of their own so that each can carry the
    // obsolete attribute; the property below then refers to them by name.
    c.Method<&Event::get_data>("get_data").Attribute<System::ObsoleteAttribute>("Use stringParameter instead");
    c.Method<&Event::set_data>("set_data").Attribute<System::ObsoleteAttribute>("Use stringParameter instead");
    c.Method<&Event::GetHash>("GetHash");
    c.Property("data", "get_data", "set_data");
    c.Property<&Event::get_stringParameter, &Event::set_stringParameter>("stringParameter");
    c.Property<&Event::get_floatParameter, &Event::set_floatParameter>("floatParameter");
    c.Property<&Event::get_intParameter, &Event::set_intParameter>("intParameter");
    c.Property<&Event::get_objectReferenceParameter, &Event::set_objectReferenceParameter>("objectReferenceParameter");
    c.Property<&Event::get_functionName, &Event::set_functionName>("functionName");
    c.Property<&Event::get_time, &Event::set_time>("time");
    c.Property<&Event::get_messageOptions, &Event::set_messageOptions>("messageOptions");
    // From here on the properties have a getter only, so scripts can read where an event came from
    // but cannot change it through them.
    c.Property<&Event::get_isFiredByLegacy>("isFiredByLegacy");
    c.Property<&Event::get_isFiredByAnimator>("isFiredByAnimator");
    c.Property<&Event::get_animationState>("animationState");
    c.Property<&Event::get_animatorStateInfo>("animatorStateInfo");
    c.Property<&Event::get_animatorClipInfo>("animatorClipInfo");
}

namespace OrvexEngine
{
namespace
{
// Builds a new managed string on each call, so reading the wrong accessor every frame allocates
// and logs every frame.
void LogWrongEventSource(const char* text) { Debug::LogError(System::String::FromUtf8(text)); }
}  // namespace

void AnimationEvent::_ctor()
{
    m_Time = 0.0f;
    // Both names start empty, not null.
    System::String* empty = System::String::Allocate(0);
    // Both fields share one empty string object. With a name that is not null, GetHash works on an
    // event nobody has filled in yet.
    m_FunctionName = empty;
    m_StringParameter = empty;
    m_ObjectReferenceParameter = nullptr;
    m_FloatParameter = 0.0f;
    m_IntParameter = 0;
    m_MessageOptions = 0;
    // Zero is neither kFiredByLegacy (1) nor kFiredByAnimator (2), so on a new event both
    // isFiredBy properties are false and all three info accessors log.
    m_Source = 0;
    m_StateSender = nullptr;
    m_AnimatorStateInfo = AnimatorStateInfo{};
    m_AnimatorClipInfo = AnimatorClipInfo{};
}

// After a mismatch the result is whatever the field holds, which is null on a newly constructed
// event; callers must be ready for that.
AnimationState* AnimationEvent::get_animationState()
{
    if (m_Source != kFiredByLegacy)
        LogWrongEventSource("AnimationEvent was not fired by a legacy animation: it has no animation state.");
    return m_StateSender;
}

// Returned by value, so changing the result leaves the event as it was. On a new event it is the
// zeroed record from the constructor.
AnimatorStateInfo AnimationEvent::get_animatorStateInfo()
{
    if (m_Source != kFiredByAnimator)
        LogWrongEventSource("AnimationEvent was not fired by an Animator: it has no animator state information.");
    return m_AnimatorStateInfo;
}

AnimatorClipInfo AnimationEvent::get_animatorClipInfo()
{
    if (m_Source != kFiredByAnimator)
        LogWrongEventSource("AnimationEvent was not fired by an Animator: it has no animator clip information.");
    return m_AnimatorClipInfo;
}

int32_t AnimationEvent::GetHash()
{
    // The explicit test turns a missing name into a managed exception before the string is
    // touched.
    if (m_FunctionName == nullptr)
        xelcor::RaiseNullReference();
    System::Single time{m_Time};
    // The sum is done in uint32_t because signed overflow is undefined in C++, while unsigned
    // arithmetic wraps. A name hash of 10 and a time hash of 5 give 10 * 33 + 5 = 335; a name hash
    // of -1 with the same time wraps to -28.
    return int32_t(uint32_t(m_FunctionName->GetHashCode()) * 33u + uint32_t(time.GetHashCode()));
}
}
