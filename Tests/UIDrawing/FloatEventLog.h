#pragma once

// A listener target for the value controls' one-float change events: every value it is called
// with, in order.

#include <vector>

#include "Managed/EngineAPI/Events/EventAction.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace UIDrawingFixtures
{
struct FloatEventLog : System::Object
{
    XELCOR_MANAGED_CLASS();
    static std::vector<float>& Values();
    static void OnValue(float value) { Values().push_back(value); }
    // A new listener that records into Values().
    static OrvexEngine::Events::EventAction<float>* Listener();
    // The values recorded since the last call.
    static std::vector<float> Take();
};
}
