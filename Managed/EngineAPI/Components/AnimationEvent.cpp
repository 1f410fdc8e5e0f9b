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
    c.Method<&Event::get_data>("get_data").Attribute<System::ObsoleteAttribute>("Use stringParameter instead");
    c.Method<&Event::set_data>("set_data").Attribute<System::ObsoleteAttribute>("Use stringParameter instead");
    c.Method<&Event::get_stringParameter>("get_stringParameter");
    c.Method<&Event::set_stringParameter>("set_stringParameter");
    c.Method<&Event::get_floatParameter>("get_floatParameter");
    c.Method<&Event::set_floatParameter>("set_floatParameter");
    c.Method<&Event::get_intParameter>("get_intParameter");
    c.Method<&Event::set_intParameter>("set_intParameter");
    c.Method<&Event::get_objectReferenceParameter>("get_objectReferenceParameter");
    c.Method<&Event::set_objectReferenceParameter>("set_objectReferenceParameter");
    c.Method<&Event::get_functionName>("get_functionName");
    c.Method<&Event::set_functionName>("set_functionName");
    c.Method<&Event::get_time>("get_time");
    c.Method<&Event::set_time>("set_time");
    c.Method<&Event::get_messageOptions>("get_messageOptions");
    c.Method<&Event::set_messageOptions>("set_messageOptions");
    c.Method<&Event::get_isFiredByLegacy>("get_isFiredByLegacy");
    c.Method<&Event::get_isFiredByAnimator>("get_isFiredByAnimator");
    c.Method<&Event::get_animationState>("get_animationState");
    c.Method<&Event::get_animatorStateInfo>("get_animatorStateInfo");
    c.Method<&Event::get_animatorClipInfo>("get_animatorClipInfo");
    c.Method<&Event::GetHash>("GetHash");
    c.Property("data", "get_data", "set_data");
    c.Property("stringParameter", "get_stringParameter", "set_stringParameter");
    c.Property("floatParameter", "get_floatParameter", "set_floatParameter");
    c.Property("intParameter", "get_intParameter", "set_intParameter");
    c.Property("objectReferenceParameter", "get_objectReferenceParameter", "set_objectReferenceParameter");
    c.Property("functionName", "get_functionName", "set_functionName");
    c.Property("time", "get_time", "set_time");
    c.Property("messageOptions", "get_messageOptions", "set_messageOptions");
    c.Property("isFiredByLegacy", "get_isFiredByLegacy");
    c.Property("isFiredByAnimator", "get_isFiredByAnimator");
    c.Property("animationState", "get_animationState");
    c.Property("animatorStateInfo", "get_animatorStateInfo");
    c.Property("animatorClipInfo", "get_animatorClipInfo");
}

namespace OrvexEngine
{
namespace
{
void LogWrongEventSource(const char* text) { Debug::LogError(System::String::FromUtf8(text)); }
}  // namespace

void AnimationEvent::_ctor()
{
    m_Time = 0.0f;
    // Both names start empty, not null.
    System::String* empty = System::String::Allocate(0);
    m_FunctionName = empty;
    m_StringParameter = empty;
    m_ObjectReferenceParameter = nullptr;
    m_FloatParameter = 0.0f;
    m_IntParameter = 0;
    m_MessageOptions = 0;
    m_Source = 0;
    m_StateSender = nullptr;
    m_AnimatorStateInfo = AnimatorStateInfo{};
    m_AnimatorClipInfo = AnimatorClipInfo{};
}

AnimationState* AnimationEvent::get_animationState()
{
    if (m_Source != kFiredByLegacy)
        LogWrongEventSource("AnimationEvent was not fired by a legacy animation: it has no animation state.");
    return m_StateSender;
}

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
    if (m_FunctionName == nullptr)
        xelcor::RaiseNullReference();
    System::Single time{m_Time};
    return int32_t(uint32_t(m_FunctionName->GetHashCode()) * 33u + uint32_t(time.GetHashCode()));
}
}
