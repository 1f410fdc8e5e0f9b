#pragma once

// Delivers UI events to the handler components of a game object: finds the components that
// implement the event's interface (active, enabled behaviours or plain components), calls each
// through the event's function, and logs what a handler raises without stopping the others.
// Handler and component lists come from pools, so delivery allocates nothing once warm.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIEventsControls/EventData/BaseEventData.h"
#include "Managed/UIEventsControls/Execution/EventFunction.h"
#include "Managed/UIEventsControls/Execution/EventSystemHandlers.h"
#include "Managed/UIGraphicsLayout/Pools/ListPool.h"
#include "Managed/UIGraphicsLayout/Pools/ObjectPool.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/TypeInitialization.h"

namespace OrvexEngine::EventSystems
{
struct ExecuteEvents : System::Object
{
    using HandlerList = System::Collections::Generic::List<IEventSystemHandler*>;
    using TransformList = System::Collections::Generic::List<Transform*>;

    static UI::ObjectPool<HandlerList>* s_HandlerListPool;
    static TransformList* s_InternalTransformList;
#define ORVEX_UI_EVENT_FUNCTION_MEMBERS(HandlerType, HandlerOperation, HandlerData, TriggerName, FunctionProperty) \
    static EventFunction<HandlerType>* s_##HandlerOperation##Function;                            \
    static EventFunction<HandlerType>* get_##FunctionProperty();                                   \
    static void Execute(HandlerType* handler, BaseEventData* eventData);
    ORVEX_UI_EVENT_HANDLERS(ORVEX_UI_EVENT_FUNCTION_MEMBERS)
#undef ORVEX_UI_EVENT_FUNCTION_MEMBERS

    XELCOR_MANAGED_CLASS();

    static void StaticConstructor();

    // The data as T; another type raises ArgumentException naming both, null NullReferenceException.
    template <typename T>
    static T* ValidateEventData(BaseEventData* data)
    {
        if (data == nullptr)
            xelcor::RaiseNullReference();
        if (T* typed = xelcor::IsInstance<T>(reinterpret_cast<XelcorObject*>(data)))
            return typed;
        RaiseWrongEventData(reinterpret_cast<XelcorObject*>(data)->klass, xelcor::ClassOf<T*>());
    }

    // Calls functor for every handler of T on target itself; true when there was one.
    template <typename T>
    static bool Execute(GameObject* target, BaseEventData* eventData, EventFunction<T>* functor)
    {
        HandlerList* internalHandlers = HandlerListPool()->Get();
        GetEventList<T>(target, internalHandlers);
        for (int32_t i = 0; i < internalHandlers->get_Count(); ++i)
        {
            XelcorObject* entry = reinterpret_cast<XelcorObject*>(internalHandlers->get_Item(i));
            T* handler = xelcor::IsInstance<T>(entry);
            if (handler == nullptr)
            {
                LogHandlerOfWrongType(entry, xelcor::ClassOf<T*>());
                continue;
            }
            try
            {
                xelcor::NullCheck(functor)->Invoke(handler, eventData);
            }
            catch (const xelcor::ManagedException& raised)
            {
                LogHandlerException(raised);
            }
        }
        const int32_t handlerCount = internalHandlers->get_Count();
        HandlerListPool()->Release(internalHandlers);
        return handlerCount > 0;
    }

    // Delivers to the first object from root upwards that has handlers, and returns it.
    template <typename T>
    static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData* eventData, EventFunction<T>* callbackFunction)
    {
        TransformList* chain = InternalTransformList();
        GetEventChain(root, chain);
        for (int32_t i = 0; i < chain->get_Count(); ++i)
        {
            GameObject* candidate = chain->get_Item(i)->get_gameObject();
            if (Execute<T>(candidate, eventData, callbackFunction))
                return candidate;
        }
        return nullptr;
    }

    // The nearest object at or above root with a handler of T; nothing is called.
    template <typename T>
    static GameObject* GetEventHandler(GameObject* root)
    {
        if (OrvexEngine::Object::op_Equality(root, nullptr))
            return nullptr;
        Transform* transform = root->get_transform();
        while (OrvexEngine::Object::op_Inequality(transform, nullptr))
        {
            GameObject* candidate = transform->get_gameObject();
            if (CanHandleEvent<T>(candidate))
                return candidate;
            transform = transform->get_parent();
        }
        return nullptr;
    }

    template <typename T>
    static bool CanHandleEvent(GameObject* go)
    {
        HandlerList* internalHandlers = HandlerListPool()->Get();
        GetEventList<T>(go, internalHandlers);
        const int32_t handlerCount = internalHandlers->get_Count();
        HandlerListPool()->Release(internalHandlers);
        return handlerCount != 0;
    }

    // Appends the handlers of T on go, in component order; nothing for a null or inactive go.
    template <typename T>
    static void GetEventList(GameObject* go, HandlerList* results)
    {
        if (results == nullptr)
            RaiseNullResultsList();
        if (OrvexEngine::Object::op_Equality(go, nullptr) || !go->get_activeInHierarchy())
            return;
        auto* components = UI::ListPool<Component*>::Get();
        go->GetComponents<Component>(components);
        for (int32_t i = 0; i < components->get_Count(); ++i)
        {
            Component* component = components->get_Item(i);
            if (ShouldSendToComponent<T>(component))
                results->Add(reinterpret_cast<IEventSystemHandler*>(component));
        }
        UI::ListPool<Component*>::Release(components);
    }

    template <typename T>
    static bool ShouldSendToComponent(Component* component)
    {
        if (xelcor::IsInstance<T>(reinterpret_cast<XelcorObject*>(component)) == nullptr)
            return false;
        if (Behaviour* behaviour = xelcor::IsInstance<Behaviour>(reinterpret_cast<XelcorObject*>(component)))
            return behaviour->get_isActiveAndEnabled();
        return true;
    }

    // Root's transform and each parent up to the top; the list is cleared first.
    static void GetEventChain(GameObject* root, TransformList* eventChain);

    static UI::ObjectPool<HandlerList>* HandlerListPool();
    static TransformList* InternalTransformList();

private:
    [[noreturn]] static void RaiseWrongEventData(const XelcorClass* actual, const XelcorClass* expected);
    [[noreturn]] static void RaiseNullResultsList();
    static void LogHandlerOfWrongType(XelcorObject* entry, const XelcorClass* expected);
    static void LogHandlerException(const xelcor::ManagedException& raised);

public:
    static void ClearHandlerList(HandlerList* released);
};
}
