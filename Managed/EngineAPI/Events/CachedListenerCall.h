#pragma once

// OrvexEngine.Events.CachedListenerCall`1: a one-argument listener call that always passes the
// value stored with its persistent listener, whatever the event was invoked with. The stored
// argument array is made once, so invocation allocates nothing.

#include "Managed/EngineAPI/Events/MethodListenerCall.h"

namespace OrvexEngine::Events
{
template <typename T>
struct CachedListenerCall : MethodListenerCall<T>
{
    using Base = MethodListenerCall<T>;
    ArgumentArray* m_Arg1;

    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<CachedListenerCall, T>(kEngineImageName, "OrvexEngine.Events", "CachedListenerCall`1");
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<CachedListenerCall, Base>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<CachedListenerCall>& c)
    {
        c.template Field<&CachedListenerCall::m_Arg1>("m_Arg1", kFieldPrivate | kFieldInitOnly);
        c.template Constructor<&CachedListenerCall::_ctor>();
        c.template Virtual<&CachedListenerCall::Invoke>("Invoke");
    }

    static CachedListenerCall* New(System::Object* target, MethodInfo* method, T argument)
    {
        return xelcor::New<CachedListenerCall>(target, method, argument);
    }

    void _ctor(System::Object* target, MethodInfo* method, T argument)
    {
        m_Arg1 = ArgumentArray::New(1);
        Base::_ctor(target, method);
        if constexpr (xelcor::kIsManagedReference<T>)
            m_Arg1->Data()[0] = reinterpret_cast<System::Object*>(argument);
        else
            m_Arg1->Data()[0] = System::Boxed(argument);
    }

    void Invoke(ArgumentArray*) { Base::Invoke(m_Arg1); }
};
}
