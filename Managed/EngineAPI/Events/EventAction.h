#pragma once

// OrvexEngine.Events.EventAction and EventAction`1 to `4: the callable types of event listeners,
// taking nothing or up to four arguments and returning nothing.

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"
#include "Platform/Xelcor/Runtime.h"

namespace OrvexEngine::Events
{
constexpr const char* kEventActionNames[] = {"EventAction", "EventAction`1", "EventAction`2", "EventAction`3", "EventAction`4"};

template <typename... A>
struct EventAction : System::TypedDelegate<EventAction<A...>, void(A...)>
{
    static_assert(sizeof...(A) < 5, "an event action takes up to four arguments");
    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<EventAction, A...>(kEngineImageName, "OrvexEngine.Events", kEventActionNames[sizeof...(A)]);
    }
    static XelcorClass* Class()
    {
        return xelcor::EnsureDescribedBy<EventAction, System::MulticastDelegate>(Record(), &System::DescribeDelegate<EventAction>);
    }
};
}
