/*
 * Maps each C++ instantiation of the three delegate templates to a managed class record. Record
 * picks the managed name from the number of template arguments and asks for the record of that
 * instantiation, and Class passes the record on to be described as a MulticastDelegate through
 * DescribeDelegate. Calling and creating come from TypedDelegate, which gets the signature as its
 * second argument.
 */
#pragma once

// System.Action, System.Func and System.Comparison: the generic delegates, one class record per instantiation.
//   auto* callback = System::Action<int32_t>::Create<&Game::Spawner::OnWave>(spawner);
//   callback->Invoke(3);

#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"
#include "Platform/Xelcor/Runtime.h"

namespace System
{
// Indexed by the number of parameters: Action<int32_t> has one and reads Action`1.
constexpr const char* kActionNames[] = {"Action", "Action`1", "Action`2", "Action`3", "Action`4"};
// Indexed by the parameters without the result, so each name counts one more than its index:
// Func<bool, int32_t> has index 1 and reads Func`2.
constexpr const char* kFuncNames[] = {"Func`1", "Func`2", "Func`3", "Func`4", "Func`5"};

template <typename... A>
struct Action : TypedDelegate<Action<A...>, void(A...)>
{
    // A fifth parameter would index past the end of kActionNames.
    static_assert(sizeof...(A) < 5, "Action takes up to four parameters");
    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<Action, A...>(xelcor::kCorlibImageName, "System", kActionNames[sizeof...(A)]);
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<Action, MulticastDelegate>(Record(), &DescribeDelegate<Action>); }
};

// System.Comparison`1: negative, zero or positive as a sorts before, with or after b.
template <typename T>
struct Comparison : TypedDelegate<Comparison<T>, int32_t(T, T)>
{
    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<Comparison, T>(xelcor::kCorlibImageName, "System", "Comparison`1");
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<Comparison, MulticastDelegate>(Record(), &DescribeDelegate<Comparison>); }
};

template <typename R, typename... A>
struct Func : TypedDelegate<Func<R, A...>, R(A...)>
{
    static_assert(sizeof...(A) < 5, "Func takes up to four parameters");
    static XelcorClass* Record()
    {
        // The result moves to the end, where managed Func has it; C++ needs R first because a
        // parameter pack must come last.
        return xelcor::InflatedRecordOf<Func, A..., R>(xelcor::kCorlibImageName, "System", kFuncNames[sizeof...(A)]);
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<Func, MulticastDelegate>(Record(), &DescribeDelegate<Func>); }
};
}
