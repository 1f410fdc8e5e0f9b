#pragma once

// OrvexEngine.CullingGroup: the script's handle on a native visibility-tracking group, whose
// state changes the engine reports in batches through SendEvents; and the two exceptions the
// gameplay kit raises for a missing required component or reference.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"

namespace OrvexEngine
{
// One change of one bounding sphere, in the layout the engine writes into its event buffer.
struct CullingGroupEvent
{
    int32_t m_Index;
    uint8_t m_PrevState;
    uint8_t m_ThisState;

    XELCOR_MANAGED_CLASS();

    int32_t get_index() { return m_Index; }
    uint8_t get_prevState() { return m_PrevState; }
    uint8_t get_thisState() { return m_ThisState; }
};
static_assert(sizeof(CullingGroupEvent) == 8, "events are read as 8-byte records");

struct CullingGroup : System::Object
{
    struct StateChanged : System::TypedDelegate<StateChanged, void(CullingGroupEvent)>
    {
        XELCOR_MANAGED_CLASS();
    };

    void* m_Ptr;
    StateChanged* m_OnStateChanged;

    XELCOR_MANAGED_CLASS();

    StateChanged* get_onStateChanged() { return m_OnStateChanged; }
    void set_onStateChanged(StateChanged* value) { m_OnStateChanged = value; }
    void Dispose();
    // A group that reaches its finalizer undisposed is reported and released here.
    void Finalize();
    // Called by the engine with `count` records at `eventsAddress`; none is read for a count of
    // 0 or less.
    static void SendEvents(CullingGroup* group, void* eventsAddress, int32_t count);
    // Private to scripts: the finalizer's report and release.
    void FinalizerFailure();
};
static_assert(XELCOR_OFFSETOF(CullingGroup, m_Ptr) == 16, "native group right after the header");

// The result code both script exceptions carry, whichever constructor made them.
constexpr int32_t kScriptExceptionResult = int32_t(0x80004003u);

struct ComponentRequiredException : System::Exception
{
    XELCOR_MANAGED_CLASS();

    void _ctor();
    void _ctor(System::String* message);
};

struct ReferenceRequiredException : System::Exception
{
    XELCOR_MANAGED_CLASS();

    void _ctor();
    void _ctor(System::String* message);
};
}
