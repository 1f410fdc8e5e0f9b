#pragma once

// OrvexEngine.Events.MethodListenerCall and MethodListenerCall`1 to `4: a listener call holding an
// event action. Invocation checks the argument array's length and every element's type before
// asking whether the target still lives, so a wrong call never half-runs.

#include <utility>

#include "Managed/EngineAPI/Events/EventAction.h"
#include "Managed/EngineAPI/Events/ListenerCall.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"

namespace OrvexEngine::Events
{
constexpr const char* kMethodListenerCallNames[] = {"MethodListenerCall", "MethodListenerCall`1", "MethodListenerCall`2",
                                                    "MethodListenerCall`3", "MethodListenerCall`4"};

template <typename... A>
struct MethodListenerCall : ListenerCall
{
    using Action = EventAction<A...>;
    Action* m_Delegate;
    // Native only: what was learned of the delegate last invoked. A delegate never changes its
    // target, method or invocation list, so it is classified once and each invocation reads
    // only the engine object's native pointer and the delegate's entry and target.
    Action* m_CheckedDelegate;
    // The word that is null once the target is gone: the native pointer of an engine-object
    // target (what its inequality with null tests; the only kind whose liveness can change),
    // else a word that is never null. The target stays reachable through m_CheckedDelegate.
    void* const* m_LiveWord;
    // What an invocation calls, and on what: for a delegate of one instance method its entry
    // and target, so that the target is one load away from the call; for any other delegate
    // InvokeAction and the delegate itself.
    void (*m_DirectEntry)(void*, A...);
    void* m_DirectTarget;

    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<MethodListenerCall, A...>(kEngineImageName, "OrvexEngine.Events",
                                                                  kMethodListenerCallNames[sizeof...(A)]);
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<MethodListenerCall, ListenerCall>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<MethodListenerCall>& c)
    {
        c.template Field<&MethodListenerCall::m_Delegate>("Delegate", kFieldPrivate);
        c.template Constructor<static_cast<void (MethodListenerCall::*)(System::Object*, MethodInfo*)>(&MethodListenerCall::_ctor)>();
        if constexpr (sizeof...(A) < 2)
            c.template Constructor<static_cast<void (MethodListenerCall::*)(Action*)>(&MethodListenerCall::_ctor)>();
        c.template Virtual<&MethodListenerCall::Invoke>("Invoke");
        c.template Virtual<&MethodListenerCall::Matches>("Matches");
    }

    static MethodListenerCall* New(System::Object* target, MethodInfo* method) { return xelcor::New<MethodListenerCall>(target, method); }
    static MethodListenerCall* New(Action* action) { return xelcor::New<MethodListenerCall>(action); }

    // Binding fails with the runtime's ArgumentException when the method does not fit the action.
    void _ctor(System::Object* target, MethodInfo* method)
    {
        ListenerCall::_ctor(target, method);
        auto* bound = System::Delegate::CreateDelegate(System::Type::Of<Action*>(), target, method->Method());
        m_Delegate = static_cast<Action*>(System::Delegate::Combine(m_Delegate, bound));
    }

    void _ctor(Action* action) { m_Delegate = static_cast<Action*>(System::Delegate::Combine(m_Delegate, action)); }

    void Invoke(ArgumentArray* args)
    {
        if constexpr (sizeof...(A) == 0)
        {
            if (TargetAllowsInvoke())
                InvokeDelegate();
        }
        else
        {
            if (xelcor::NullCheck(args)->Length() != static_cast<int32_t>(sizeof...(A)))
                RaiseWrongArgumentCount();
            InvokeFitting(args, {ArgumentClass<A>()...});
        }
    }

    // The classes of the argument types, in order.
    using ArgumentClasses = XelcorClass* const[sizeof...(A) > 0 ? sizeof...(A) : 1];

    // Invoke for an array already known to hold one element per argument, with the argument
    // types' classes at hand: a typed event checks its own array once per invocation.
    void InvokeFitting(ArgumentArray* args, ArgumentClasses& classes)
    {
        if constexpr (sizeof...(A) == 0)
            Invoke(args);
        else
            InvokeWith(args, classes, std::index_sequence_for<A...>());
    }

    bool Matches(System::Object* target, MethodInfo* method)
    {
        xelcor::NullCheck(m_Delegate);
        return m_Delegate->m_target == target && method != nullptr && m_Delegate->Method() == method->Method();
    }

private:
    template <size_t... I>
    void InvokeWith(ArgumentArray* args, ArgumentClasses& classes, std::index_sequence<I...>)
    {
        // Nothing between the checks and the call runs managed code, so each element is read once.
        System::Object* const elements[] = {args->Data()[I]...};
        (CheckArgumentType<A>(elements[I], classes[I]), ...);
        if (!TargetAllowsInvoke()) [[unlikely]]
            return;
        InvokeDelegate(ArgumentAs<A>(elements[I])...);
    }

    // AllowInvoke(m_Delegate), with the engine-object test of the target kept per delegate.
    bool TargetAllowsInvoke()
    {
        xelcor::NullCheck(m_Delegate);
        if (m_Delegate != m_CheckedDelegate) [[unlikely]]
            ClassifyDelegate();
        return *m_LiveWord != nullptr;
    }

    void ClassifyDelegate()
    {
        OrvexEngine::Object* engineTarget = EngineObjectTarget(m_Delegate);
        m_LiveWord = engineTarget != nullptr ? &engineTarget->m_CachedPtr : &kAlwaysLive;
        bool singleInstanceMethod = m_Delegate->m_invocationList == nullptr && !m_Delegate->Method()->IsStatic();
        if (singleInstanceMethod)
        {
            m_DirectEntry = reinterpret_cast<void (*)(void*, A...)>(m_Delegate->m_entry);
            m_DirectTarget = m_Delegate->m_target;
        }
        else
        {
            m_DirectEntry = &InvokeAction;
            m_DirectTarget = m_Delegate;
        }
        m_CheckedDelegate = m_Delegate;
    }

    // After TargetAllowsInvoke: m_Delegate is classified.
    void InvokeDelegate(A... arguments) { m_DirectEntry(m_DirectTarget, arguments...); }

    static void InvokeAction(void* action, A... arguments) { static_cast<Action*>(action)->Invoke(arguments...); }
};
}
