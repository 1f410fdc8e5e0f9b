/*
 * Holds one function object per handler interface, with the Execute overload it calls, and the
 * helpers for sending events: a pool of handler lists, a shared transform list, the parent chain
 * and the error reports. The static constructor creates the function objects, and their getters
 * make sure it has run. The two list holders are instead built on first use, because a static
 * reset can drop them.
 */
#include "Managed/UIEventsControls/Execution/ExecuteEvents.h"

#include <string>

#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIEventsControls/EventData/AxisEventData.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::ExecuteEvents, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "ExecuteEvents", System::Object)
{
    using OrvexEngine::EventSystems::ExecuteEvents;
    // Abstract and sealed together are how the runtime represents a static class: it can be
    // neither created nor derived from.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.StaticConstructor(&ExecuteEvents::StaticConstructor);
    c.StaticField<&ExecuteEvents::s_HandlerListPool>("s_HandlerListPool", kFieldPrivate | kFieldInitOnly);
    c.StaticField<&ExecuteEvents::s_InternalTransformList>("s_InternalTransformList", kFieldPrivate | kFieldInitOnly);
// Each row registers its function field, its Execute overload and its property. The cast is needed
// because the overloads differ only in the handler type.
#define ORVEX_UI_DESCRIBE_EVENT_FUNCTION(HandlerType, HandlerOperation, HandlerData, TriggerName, FunctionProperty)                                  \
    c.StaticField<&ExecuteEvents::s_##HandlerOperation##Function>("s_" #HandlerOperation "Handler", kFieldPrivate | kFieldInitOnly);      \
    c.Method<static_cast<void (*)(OrvexEngine::EventSystems::HandlerType*, OrvexEngine::EventSystems::BaseEventData*)>(       \
        &ExecuteEvents::Execute)>("Execute", kMethodPrivate);                                                                \
    c.Property<&ExecuteEvents::get_##FunctionProperty>(#FunctionProperty);
    ORVEX_UI_EVENT_HANDLERS(ORVEX_UI_DESCRIBE_EVENT_FUNCTION)
#undef ORVEX_UI_DESCRIBE_EVENT_FUNCTION
    c.Method<&ExecuteEvents::GetEventChain>("GetEventChain", kMethodPrivate);
    c.Method<&ExecuteEvents::ClearHandlerList>("ClearHandlerList", kMethodPrivate);
}

namespace OrvexEngine::EventSystems
{
UI::ObjectPool<ExecuteEvents::HandlerList>* ExecuteEvents::s_HandlerListPool = nullptr;
ExecuteEvents::TransformList* ExecuteEvents::s_InternalTransformList = nullptr;

namespace
{
template <typename Data>
Data* EventDataAs(BaseEventData* eventData)
{
    // Plain base data needs no check. The test is made at compile time, so those events pay
    // nothing for it.
    if constexpr (std::is_same_v<Data, BaseEventData>)
        return eventData;
    else
        return ExecuteEvents::ValidateEventData<Data>(eventData);
}
}

// Pointer events check for pointer data, the move event for axis data; the others pass the data on.
#define ORVEX_UI_DEFINE_EVENT_FUNCTION(HandlerType, HandlerOperation, HandlerData, TriggerName, FunctionProperty)            \
    EventFunction<HandlerType>* ExecuteEvents::s_##HandlerOperation##Function = nullptr;                     \
    EventFunction<HandlerType>* ExecuteEvents::get_##FunctionProperty()                                       \
    {                                                                                                \
        xelcor::EnsureInitialized<ExecuteEvents>();                                                  \
        return s_##HandlerOperation##Function;                                                              \
    }                                                                                                \
    void ExecuteEvents::Execute(HandlerType* handler, BaseEventData* eventData)                        \
    {                                                                                                \
        xelcor::CallVirtual<&HandlerType::HandlerOperation>(handler, EventDataAs<HandlerData>(eventData));     \
    }
// The getters ensure initialization first, since the function fields are null until the static
// constructor has run. For the ISelectHandler row, get_selectHandler returns s_OnSelectFunction,
// and its Execute overload calls OnSelect virtually, which reaches the component's own
// implementation.
ORVEX_UI_EVENT_HANDLERS(ORVEX_UI_DEFINE_EVENT_FUNCTION)
#undef ORVEX_UI_DEFINE_EVENT_FUNCTION

namespace
{
// Drops both lists together whichever of them registered it; storing null twice does no harm. The
// function objects are kept, since they hold nothing from a scene.
void ForgetExecuteEventsLists()
{
    ExecuteEvents::s_HandlerListPool = nullptr;
    ExecuteEvents::s_InternalTransformList = nullptr;
}
}

void ExecuteEvents::StaticConstructor()
{
// The cast selects the Execute overload for this handler type, as the bare name would be
// ambiguous.
#define ORVEX_UI_CREATE_EVENT_FUNCTION(HandlerType, HandlerOperation, HandlerData, TriggerName, FunctionProperty) \
    s_##HandlerOperation##Function = EventFunction<HandlerType>::Create<static_cast<void (*)(HandlerType*, BaseEventData*)>(&ExecuteEvents::Execute)>();
    ORVEX_UI_EVENT_HANDLERS(ORVEX_UI_CREATE_EVENT_FUNCTION)
#undef ORVEX_UI_CREATE_EVENT_FUNCTION
}

// Creates the pool when it is missing, which is the case on first use and again after a reset.
// Code that needs the pool should come through here, since the field itself may be null.
UI::ObjectPool<ExecuteEvents::HandlerList>* ExecuteEvents::HandlerListPool()
{
    if (s_HandlerListPool == nullptr)
    {
        using Pool = UI::ObjectPool<HandlerList>;
        Class();  // the release action's method record
        // Clearing on release means a list waiting in the pool is empty and keeps no handlers
        // alive.
        s_HandlerListPool = Pool::New(nullptr, Pool::Action::Create<&ExecuteEvents::ClearHandlerList>());
        UI::RegisterUIStaticReset(&ForgetExecuteEventsLists);
    }
    return s_HandlerListPool;
}

ExecuteEvents::TransformList* ExecuteEvents::InternalTransformList()
{
    if (s_InternalTransformList == nullptr)
    {
        // Room for 30 transforms up front; a deeper hierarchy only makes the list grow.
        s_InternalTransformList = xelcor::New<TransformList>(30);
        UI::RegisterUIStaticReset(&ForgetExecuteEventsLists);
    }
    return s_InternalTransformList;
}

void ExecuteEvents::ClearHandlerList(HandlerList* released) { released->Clear(); }

// Lists the root's transform first and then each parent up to the top. A label inside a button
// inside a panel gives label, button, panel, so walking the list forwards bubbles an event
// upwards.
void ExecuteEvents::GetEventChain(GameObject* root, TransformList* eventChain)
{
    xelcor::NullCheck(eventChain)->Clear();
    // The list was cleared before this test, so a null root yields an empty chain and not the
    // previous one.
    if (OrvexEngine::Object::op_Equality(root, nullptr))
        return;
    Transform* transform = root->get_transform();
    while (OrvexEngine::Object::op_Inequality(transform, nullptr))
    {
        eventChain->Add(transform);
        transform = transform->get_parent();
    }
}

namespace
{
// Joins namespace and name with a dot, as in "System.Exception"; a class without a namespace gives
// its bare name.
std::string FullNameOf(const XelcorClass* klass)
{
    std::string name = klass->namespaze != nullptr && klass->namespaze[0] != '\0' ? std::string(klass->namespaze) + "." : "";
    return name + klass->name;
}
}

// Raises ArgumentException with both full type names, so the mismatch can be read from the
// message.
void ExecuteEvents::RaiseWrongEventData(const XelcorClass* actual, const XelcorClass* expected)
{
    const std::string message = "Invalid event data: a " + FullNameOf(actual) + " was passed to an event that expects a " +
                                FullNameOf(expected) + ".";
    xelcor::RaiseCorlibException("System", "ArgumentException", message.c_str());
}

void ExecuteEvents::RaiseNullResultsList()
{
    xelcor::RaiseCorlibException("System", "ArgumentException", "The list to collect event handlers in is null.\nParameter name: results");
}

// Reports an entry that is not of the expected handler type by logging it. It returns normally, so
// the caller can go on.
void ExecuteEvents::LogHandlerOfWrongType(XelcorObject* entry, const XelcorClass* expected)
{
    System::Exception* castFailure = nullptr;
    // The cast failure is raised and caught on the spot just to obtain its exception object, which
    // then serves as the inner exception.
    try
    {
        xelcor::RaiseInvalidCast(entry->klass, expected);
    }
    catch (const xelcor::ManagedException& raised)
    {
        castFailure = reinterpret_cast<System::Exception*>(raised.Exception());
    }
    const std::string message = "Type " + FullNameOf(expected) + " expected, " + FullNameOf(entry->klass) + " received.";
    // The outer exception carries the readable message and the inner one the runtime's own cast
    // error.
    auto* exception = xelcor::New<System::Exception>(System::String::FromUtf8(message.c_str()), castFailure);
    Debug::LogException(exception);
}

// Unwraps the managed exception from its C++ carrier and logs it. Nothing is rethrown, so one
// handler's failure need not end the caller's work.
void ExecuteEvents::LogHandlerException(const xelcor::ManagedException& raised)
{
    Debug::LogException(reinterpret_cast<System::Exception*>(raised.Exception()));
}
}
