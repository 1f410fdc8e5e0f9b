#pragma once

// A stand-in whose one routine, started by name, only waits a frame.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct FramePlaceholder : OrvexEngine::MonoBehaviour
{
    static constexpr char kRoutine[] = "DelayedStart";

    // Kept for the scenes that fill it; nothing reads it.
    System::Collections::Generic::List<OrvexEngine::Component*>* items;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Run();
    System::Collections::IEnumerator* DelayedStart();

private:
    XELCOR_ITERATOR static xelcor::Iterator WaitAFrame();
};
}
