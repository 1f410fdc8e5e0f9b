#pragma once

// Takes a value in a routine started by name, logs it and ends a frame later.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct DeferredValue : OrvexEngine::MonoBehaviour
{
    int32_t value;

    XELCOR_MANAGED_CLASS();

    static constexpr char kApplyRoutine[] = "ApplyValue";
    static constexpr char kAppliedLog[] = "Value applied";

    System::Collections::IEnumerator* ApplyValue(int32_t v);

private:
    XELCOR_ITERATOR static xelcor::Iterator ApplySteps(DeferredValue* deferred, int32_t v);
};
}
