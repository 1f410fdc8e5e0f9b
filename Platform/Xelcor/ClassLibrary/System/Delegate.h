#pragma once

// Delegates: a target, the canonical method record and the entry it calls. A multicast
// delegate keeps its single delegates in an invocation list; Combine and Remove make new
// objects, and two delegates are equal when their targets and methods are.
//
// A delegate class derives from TypedDelegate with its signature and is described with
// DescribeDelegate:
//   struct Callback : System::TypedDelegate<Callback, void(int32_t)> { XELCOR_MANAGED_CLASS(); };
//   XELCOR_DEFINE_CLASS(Callback, "Game.dll", "Game", "Callback", System::MulticastDelegate)
//   { System::DescribeDelegate(c); }
// and made with Callback::Create<&Game::Spawner::OnSpawn>(spawner).

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct Delegate : Object
{
    Object* m_target;
    void* m_method;  // the canonical method record
    void* m_entry;   // the function called: the override for a virtual method

    XELCOR_MANAGED_CLASS();

    XelcorMethod* Method() const { return static_cast<XelcorMethod*>(m_method); }
    bool Equals(Object* other);
    int32_t GetHashCode();
    Object* get_Target() { return m_target; }
    static Delegate* Combine(Delegate* a, Delegate* b);
    static Delegate* Remove(Delegate* source, Delegate* value);
    static bool op_Equality(Delegate* a, Delegate* b);
    static bool op_Inequality(Delegate* a, Delegate* b) { return !op_Equality(a, b); }

    // Fills a new delegate of `klass` for the method on the target (null for a static method).
    static Delegate* CreateForMethod(XelcorClass* klass, Object* target, XelcorMethod* method);
    // Binds a method found by reflection: ArgumentException "Error binding to target method."
    // unless its result and parameters fit the delegate's Invoke (the same value types; a
    // reference parameter may be a base of the delegate's).
    static Delegate* CreateDelegate(Type* type, Object* target, XelcorMethod* method);
};

struct MulticastDelegate : Delegate
{
    SZArray<Delegate*>* m_invocationList;  // null for a single delegate

    XELCOR_MANAGED_CLASS();

    SZArray<Delegate*>* GetInvocationList();
};

template <typename Self, typename Signature>
struct TypedDelegate;

template <typename Self, typename R, typename... A>
struct TypedDelegate<Self, R(A...)> : MulticastDelegate
{
    using Signature = R(A...);

    R Invoke(A... arguments)
    {
        if (m_invocationList == nullptr)
            return InvokeSingle(this, arguments...);
        int32_t count = m_invocationList->Length();
        for (int32_t i = 0; i + 1 < count; ++i)
            InvokeSingle(m_invocationList->Data()[i], arguments...);
        return InvokeSingle(m_invocationList->Data()[count - 1], arguments...);
    }

    static R InvokeSingle(Delegate* single, A... arguments)
    {
        if (single->Method()->IsStatic())
            return reinterpret_cast<R (*)(A...)>(single->m_entry)(arguments...);
        return reinterpret_cast<R (*)(void*, A...)>(single->m_entry)(single->m_target, arguments...);
    }

    // A delegate for a described method F: an instance method of the target, or a static one
    // of a class already described (every class of a registered assembly is).
    template <auto F>
    static Self* Create(Object* target = nullptr)
    {
        using Traits = xelcor::FunctionTraits<decltype(F)>;
        if constexpr (!Traits::kIsStatic)
            xelcor::ClassOf<typename Traits::Owner*>();
        return static_cast<Self*>(CreateForMethod(Self::Class(), target, xelcor::MethodOf<F>::record));
    }
};

template <typename Self>
void DescribeDelegate(xelcor::ClassBuilder<Self>& c)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.template Virtual<&Self::Invoke>("Invoke");
}
}
