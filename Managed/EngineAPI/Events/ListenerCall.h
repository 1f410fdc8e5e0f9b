#pragma once

// OrvexEngine.Events.ListenerCall: one listener of an event, wrapped so that the event can invoke
// it from its argument array, skip it when its target engine object is gone, and find it again
// by target and method for removal.

#include <string>

#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace OrvexEngine::Events
{
using System::Reflection::MethodInfo;
using ArgumentArray = System::SZArray<System::Object*>;

// The liveness word of a target that cannot be destroyed: never null.
inline constinit void* const kAlwaysLive = const_cast<void**>(&kAlwaysLive);

[[noreturn]] void RaiseWrongArgumentType(System::Object* argument, XelcorClass* expected);
[[noreturn]] void RaiseWrongArgumentCount();

struct ListenerCall : System::Object
{
    using InvokeEntry = void (*)(void*, ArgumentArray*);
    // The override of Invoke for this object's class, looked up at the first invocation: the
    // class never changes, so every later invocation calls it without searching the method table.
    // Native only, not a managed field.
    InvokeEntry m_InvokeEntry;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}
    // ArgumentNullException for a null target first, then for a null method; a destroyed
    // engine object is not null here.
    void _ctor(System::Object* target, MethodInfo* method);

    void Invoke(ArgumentArray* args);
    bool Matches(System::Object* target, MethodInfo* method);

    void InvokeVirtual(ArgumentArray* args)
    {
        if (m_InvokeEntry == nullptr) [[unlikely]]
            m_InvokeEntry = ResolveInvoke(klass);
        m_InvokeEntry(this, args);
    }
    bool MatchesVirtual(System::Object* target, MethodInfo* method) { return xelcor::CallVirtual<&ListenerCall::Matches>(this, target, method); }

    // False only when the action's target is an engine object whose native object is gone.
    static bool AllowInvoke(System::Delegate* action);
    // The action's target when it is an engine object, else null: the only targets whose
    // liveness can change.
    static OrvexEngine::Object* EngineObjectTarget(System::Delegate* action);
    static InvokeEntry ResolveInvoke(XelcorClass* klass);

    // T's class, looked up once: every invocation of every call asks for it.
    template <typename T>
    static XelcorClass* ArgumentClass()
    {
        static XelcorClass* const s_Class = xelcor::ClassOf<T>();
        return s_Class;
    }

    // Passes a null argument or one of class T (a box of T for a value type).
    template <typename T>
    static void CheckArgumentType(System::Object* argument)
    {
        CheckArgumentType<T>(argument, ArgumentClass<T>());
    }
    // The same with T's class already at hand.
    template <typename T>
    static void CheckArgumentType(System::Object* argument, XelcorClass* expected)
    {
        if (argument == nullptr)
            return;
        bool fits = xelcor::kIsManagedReference<T> ? xelcor::IsInstanceOfClass(argument, expected) : argument->klass == expected;
        if (!fits)
            RaiseWrongArgumentType(argument, expected);
    }

    // The element as the parameter type wants it; null for a value type raises here, after
    // every element passed its type check.
    template <typename T>
    static T ArgumentAs(System::Object* argument)
    {
        if constexpr (xelcor::kIsManagedReference<T>)
            return reinterpret_cast<T>(argument);
        else
        {
            // The type check has passed the element: a box of exactly T.
            xelcor::NullCheck(argument);
            return *reinterpret_cast<T*>(reinterpret_cast<char*>(argument) + sizeof(XelcorObject));
        }
    }
};
}
