#pragma once

// One process-wide pool of lists per element type. A released list is cleared and keeps its
// capacity; Get hands out an empty list.

#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIGraphicsLayout/Pools/ObjectPool.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::UI
{
template <typename T>
struct ListPool : System::Object
{
    using ListType = System::Collections::Generic::List<T>;
    using Pool = ObjectPool<ListType>;

    static Pool* s_ListPool;

    static XelcorClass* Record() { return xelcor::InflatedRecordOf<ListPool, T>(kUIImageName, "OrvexEngine.UI", "ListPool`1"); }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<ListPool, System::Object>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<ListPool>& c)
    {
        c.Flags(kTypeAttributeAbstract | kTypeAttributeSealed);
        c.template StaticField<&ListPool::s_ListPool>("s_ListPool", kFieldPrivate | kFieldInitOnly);
        c.template Method<&ListPool::Get>("Get");
        c.template Method<&ListPool::Release>("Release");
        c.template Method<&ListPool::ClearOnRelease>("ClearOnRelease", kMethodPrivate);
    }

    static ListType* Get() { return PoolOf()->Get(); }
    static void Release(ListType* toRelease) { PoolOf()->Release(toRelease); }

    // Created on first use; the UI reset forgets it.
    static Pool* PoolOf()
    {
        if (s_ListPool == nullptr)
        {
            Class();  // the release action's method record
            s_ListPool = Pool::New(nullptr, Pool::Action::template Create<&ListPool::ClearOnRelease>());
            RegisterUIStaticReset(&ListPool::Forget);
        }
        return s_ListPool;
    }

    static void ClearOnRelease(ListType* released) { released->Clear(); }

private:
    static void Forget() { s_ListPool = nullptr; }
};

template <typename T>
typename ListPool<T>::Pool* ListPool<T>::s_ListPool = nullptr;
}
