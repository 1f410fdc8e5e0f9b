#pragma once

// The function types of the JSON object mapping: making an object from an argument array,
// reading a member of a source object, writing one, and computing a cache entry from its key.

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"
#include "Platform/Xelcor/Runtime.h"

namespace OrvexEngine::Json
{
struct ConstructorDelegate : System::TypedDelegate<ConstructorDelegate, System::Object*(System::SZArray<System::Object*>*)>
{
    XELCOR_MANAGED_CLASS();
};

struct GetterDelegate : System::TypedDelegate<GetterDelegate, System::Object*(System::Object*)>
{
    XELCOR_MANAGED_CLASS();
};

struct SetterDelegate : System::TypedDelegate<SetterDelegate, void(System::Object*, System::Object*)>
{
    XELCOR_MANAGED_CLASS();
};

template <typename TKey, typename TValue>
struct CacheValueFactory : System::TypedDelegate<CacheValueFactory<TKey, TValue>, TValue(TKey)>
{
    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<CacheValueFactory, TKey, TValue>("OrvexEngine.dll", "OrvexEngine.Json", "CacheValueFactory`2");
    }
    static XelcorClass* Class()
    {
        return xelcor::EnsureDescribedBy<CacheValueFactory, System::MulticastDelegate>(Record(), &System::DescribeDelegate<CacheValueFactory>);
    }
};
}
