#pragma once

// The function that delivers one kind of event to a handler of interface T.

#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"
#include "Platform/Xelcor/Runtime.h"

namespace OrvexEngine::EventSystems
{
struct BaseEventData;

template <typename T>
struct EventFunction : System::TypedDelegate<EventFunction<T>, void(T*, BaseEventData*)>
{
    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<EventFunction, T*>(UI::kUIImageName, "OrvexEngine.EventSystems", "EventFunction`1");
    }
    static XelcorClass* Class()
    {
        return xelcor::EnsureDescribedBy<EventFunction, System::MulticastDelegate>(Record(), &System::DescribeDelegate<EventFunction>);
    }
};
}
