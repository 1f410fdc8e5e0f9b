/*
 * Connects the script-side culling group to its native counterpart and delivers the engine's state
 * changes to the script's delegate. Dispose() and FinalizerFailure() forward to the engine, and
 * Finalize() uses m_Ptr to tell whether a native group is still attached. In the other direction
 * the engine calls SendEvents(), which turns a raw buffer into one delegate call per record. The
 * two exceptions at the end share one result code.
 */
#include "Managed/EngineAPI/Components/CullingGroup.h"

#include "Managed/EngineAPI/Components/CameraInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_CULLING_GROUP_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::CullingGroupEvent, OrvexEngine::kEngineImageName, "OrvexEngine", "CullingGroupEvent",
                    System::ValueType)
{
    using OrvexEngine::CullingGroupEvent;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&CullingGroupEvent::m_Index>("m_Index", kFieldPrivate);
    c.Field<&CullingGroupEvent::m_PrevState>("m_PrevState", kFieldPrivate);
    c.Field<&CullingGroupEvent::m_ThisState>("m_ThisState", kFieldPrivate);
    // The two state getters are registered as plain methods, while index is registered as a
    // property.
    c.Method<&CullingGroupEvent::get_prevState>("get_prevState");
    c.Method<&CullingGroupEvent::get_thisState>("get_thisState");
    c.Property<&CullingGroupEvent::get_index>("index");
}

XELCOR_DEFINE_CLASS(OrvexEngine::CullingGroup::StateChanged, OrvexEngine::kEngineImageName, "OrvexEngine", "StateChanged",
                    System::MulticastDelegate)
{
    c.DeclaringClass<OrvexEngine::CullingGroup>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::CullingGroup, OrvexEngine::kEngineImageName, "OrvexEngine", "CullingGroup", System::Object)
{
    using OrvexEngine::CullingGroup;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&CullingGroup::m_Ptr>("m_Ptr", kFieldPrivate);
    c.Field<&CullingGroup::m_OnStateChanged>("m_OnStateChanged", kFieldPrivate);
    c.Method<&CullingGroup::Dispose>("Dispose");
    c.Method<&CullingGroup::FinalizerFailure>("FinalizerFailure", kMethodPrivate);
    c.Method<&CullingGroup::SendEvents>("SendEvents", kMethodPrivate);
    c.Virtual<&CullingGroup::Finalize>("Finalize", kMethodFamily);
    c.Property<&CullingGroup::get_onStateChanged, &CullingGroup::set_onStateChanged>("onStateChanged");
}

XELCOR_DEFINE_CLASS(OrvexEngine::ComponentRequiredException, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "ComponentRequiredException", System::Exception)
{
    using OrvexEngine::ComponentRequiredException;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    // _ctor is overloaded, so the cast picks the version meant; a bare &_ctor would be ambiguous
    // as a template argument.
    c.Constructor<static_cast<void (ComponentRequiredException::*)()>(&ComponentRequiredException::_ctor)>();
    c.Constructor<static_cast<void (ComponentRequiredException::*)(System::String*)>(&ComponentRequiredException::_ctor)>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::ReferenceRequiredException, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "ReferenceRequiredException", System::Exception)
{
    using OrvexEngine::ReferenceRequiredException;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<static_cast<void (ReferenceRequiredException::*)()>(&ReferenceRequiredException::_ctor)>();
    c.Constructor<static_cast<void (ReferenceRequiredException::*)(System::String*)>(&ReferenceRequiredException::_ctor)>();
}

namespace OrvexEngine
{
using namespace InternalCalls;

// m_Ptr is not touched on this side, so Finalize() later judges by whatever value the field holds
// after the native call.
void CullingGroup::Dispose() { CullingGroup_Dispose::Invoke(this); }
void CullingGroup::FinalizerFailure() { CullingGroup_FinalizerFailure::Invoke(this); }

void CullingGroup::Finalize()
{
    if (m_Ptr != nullptr)
        FinalizerFailure();
}

// Runs the handlers inside the engine's call, one record after another in buffer order. A null
// group raises NullReferenceException even for a count of 0, since that check comes before the
// early return.
void CullingGroup::SendEvents(CullingGroup* group, void* eventsAddress, int32_t count)
{
    // Only a cast, nothing is read yet. With a count of 3 the loop reads records at byte offsets
    // 0, 8 and 16.
    auto* events = static_cast<const CullingGroupEvent*>(eventsAddress);
    xelcor::NullCheck(group);
    if (group->m_OnStateChanged == nullptr || count <= 0)
        return;
    // The delegate is fetched again for each record, so a handler installed during record 0
    // already receives record 1. If record 0 of 3 clears the slot, the null check raises at record
    // 1 and record 2 is not delivered; clearing it during the last record ends the loop normally.
    for (int32_t i = 0; i < count; ++i)
    {
        // A handler may clear the slot; the next record then has no one to go to.
        StateChanged* handler = xelcor::NullCheck(group->m_OnStateChanged);
        handler->Invoke(events[i]);
    }
}

void ComponentRequiredException::_ctor()
{
    System::Exception::_ctor(System::String::FromUtf8("A required component is missing."));
    // Set after the base constructor, so that a code the base stores cannot replace this one.
    set_HResult(kScriptExceptionResult);
}

void ComponentRequiredException::_ctor(System::String* message)
{
    // The caller's text goes to the base unchanged, null included.
    System::Exception::_ctor(message);
    set_HResult(kScriptExceptionResult);
}

void ReferenceRequiredException::_ctor()
{
    System::Exception::_ctor(System::String::FromUtf8("A required reference is missing."));
    set_HResult(kScriptExceptionResult);
}

void ReferenceRequiredException::_ctor(System::String* message)
{
    System::Exception::_ctor(message);
    set_HResult(kScriptExceptionResult);
}
}
