#pragma once

// The root of the UI's event data: whether a handler consumed the event.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine::EventSystems
{
struct AbstractEventData : System::Object
{
    bool m_Used;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}
    void Reset() { m_Used = false; }
    void Use() { m_Used = true; }
    bool get_used() { return m_Used; }

    static void ResetVirtual(AbstractEventData* self);
    static bool UsedVirtual(AbstractEventData* self);
};
}
