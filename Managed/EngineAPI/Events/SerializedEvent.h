#pragma once

// OrvexEngine.Events.SerializedEvent and SerializedEvent`1 to `4: the typed events. Each object
// owns one argument array of its arity and reuses it at every invocation. A component's event is a
// class derived from one of these (a slider's from SerializedEvent<float>) so that the serializer
// can store it:
//
//   struct ValueChangedEvent : OrvexEngine::Events::SerializedEvent<float> { XELCOR_MANAGED_CLASS(); };
//   XELCOR_DEFINE_CLASS(ValueChangedEvent, "Game.dll", "Game", "ValueChangedEvent", OrvexEngine::Events::SerializedEvent<float>)
//   { c.Flags(kTypeAttributePublic | kTypeAttributeSerializable); c.Constructor<&ValueChangedEvent::_ctor>(); }

#include <utility>

#include "Managed/EngineAPI/Events/CachedListenerCall.h"
#include "Managed/EngineAPI/Events/SerializedEventBase.h"

namespace OrvexEngine::Events
{
constexpr const char* kSerializedEventNames[] = {"SerializedEvent", "SerializedEvent`1", "SerializedEvent`2", "SerializedEvent`3",
                                                 "SerializedEvent`4"};

template <typename... A>
struct SerializedEvent : SerializedEventBase
{
    using Action = EventAction<A...>;
    using Call = MethodListenerCall<A...>;
    ArgumentArray* m_InvokeArray;

    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<SerializedEvent, A...>(kEngineImageName, "OrvexEngine.Events", kSerializedEventNames[sizeof...(A)]);
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<SerializedEvent, SerializedEventBase>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<SerializedEvent>& c)
    {
        c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSerializable);
        c.template Field<&SerializedEvent::m_InvokeArray>("m_InvokeArray", kFieldPrivate | kFieldInitOnly);
        c.template Constructor<&SerializedEvent::_ctor>();
        c.template Virtual<&SerializedEvent::FindMethodImpl>("FindMethodImpl", kMethodFamily);
        c.template Virtual<&SerializedEvent::CreateCall>("CreateCall", kMethodFamily);
        if constexpr (sizeof...(A) < 2)
        {
            c.template Method<&SerializedEvent::AddListener>("AddListener");
            c.template Method<&SerializedEvent::InvokeWith>("Invoke");
        }
        if constexpr (sizeof...(A) == 1)
            c.template Method<static_cast<void (SerializedEvent::*)(Action*)>(&SerializedEvent::RemoveListener)>("RemoveListener");
    }

    void _ctor()
    {
        m_InvokeArray = ArgumentArray::New(static_cast<int32_t>(sizeof...(A)));
        SerializedEventBase::_ctor();
    }

    MethodInfo* FindMethodImpl(System::String* name, System::Object* target)
    {
        auto* types = System::SZArray<System::Type*>::New(static_cast<int32_t>(sizeof...(A)));
        int32_t i = 0;
        ((types->Data()[i++] = System::Type::Of<A>()), ...);
        return FindValidMethod(target, name, types);
    }

    ListenerCall* CreateCall(System::Object* target, MethodInfo* method) { return Call::New(target, method); }

    void AddListener(Action* action) { AddCall(Call::New(action)); }

    void RemoveListener(Action* action)
    {
        xelcor::NullCheck(action);
        SerializedEventBase::RemoveListener(action->m_target, System::Reflection::MethodInfo::For(action->Method()));
    }

    // The event's own invocation: the values go into the shared array, so a listener that invokes
    // the event again changes what the later listeners of the outer invocation receive.
    void InvokeWith(A... arguments)
    {
        ArgumentArray* args = xelcor::NullCheck(m_InvokeArray);
        typename Call::ArgumentClasses classes = {ListenerCall::ArgumentClass<A>()...};
        StoreArguments(args, classes, std::index_sequence_for<A...>(), arguments...);
        // What SerializedEventBase::Invoke does, with the calls of the kinds this event makes run
        // without the indirect call. The array's length cannot change, so one check serves every
        // call; the elements can, and are checked by each.
        RefreshPersistentCalls();
        if (args->Length() != static_cast<int32_t>(sizeof...(A))) [[unlikely]]
        {
            m_Calls->Invoke(args);
            return;
        }
        m_Calls->InvokeEach(args, [&classes](ListenerCall* call, ArgumentArray* callArgs) { InvokeCall(call, callArgs, classes); });
    }

private:
    // A call through the Invoke override its class resolves to, given the event's own array. The
    // overrides of this event's own call kind and, for one argument, of the cached call of that
    // type are known here and run inline; any other is called through its entry.
    static void InvokeCall(ListenerCall* call, ArgumentArray* args, typename Call::ArgumentClasses& classes)
    {
        // Read without resolving: the list resolved its calls when it rebuilt; the general path
        // would resolve any it had not.
        ListenerCall::InvokeEntry entry = call->m_InvokeEntry;
        if (entry == &xelcor::InstanceEntry<&Call::Invoke, void, Call, ArgumentArray*>) [[likely]]
        {
            static_cast<Call*>(call)->InvokeFitting(args, classes);
            return;
        }
        if constexpr (sizeof...(A) == 1)
        {
            using Cached = CachedListenerCall<A...>;
            if (entry == &xelcor::InstanceEntry<&Cached::Invoke, void, Cached, ArgumentArray*>)
            {
                // The cached call's override: the base Invoke with its stored array.
                ArgumentArray* stored = xelcor::NullCheck(static_cast<Cached*>(call)->m_Arg1);
                if (stored->Length() != 1)
                    RaiseWrongArgumentCount();
                static_cast<Call*>(call)->InvokeFitting(stored, classes);
                return;
            }
        }
        call->InvokeVirtual(args);
    }

    template <size_t... I>
    static void StoreArguments(ArgumentArray* args, typename Call::ArgumentClasses& classes, std::index_sequence<I...>, A... arguments)
    {
        (StoreArgument(args->Data()[I], arguments, classes[I]), ...);
    }

    // A value goes into the box the array already holds from an earlier invocation, so that
    // invoking allocates nothing. The box is the event's own: the listener calls unbox it at
    // once and never keep it.
    template <typename T>
    static void StoreArgument(System::Object*& element, T value, [[maybe_unused]] XelcorClass* klass)
    {
        if constexpr (xelcor::kIsManagedReference<T>)
            element = reinterpret_cast<System::Object*>(value);
        else if (element != nullptr && element->klass == klass) [[likely]]
            *reinterpret_cast<T*>(reinterpret_cast<char*>(element) + sizeof(XelcorObject)) = value;
        else
            element = System::Boxed(value);
    }
};
}
