#pragma once

// The least managed forms of the legacy network types (the RPC attribute is with the other
// script attributes). The engine reads and writes their fields directly (argument decoding of
// remote calls, message information), so the field order is the native side's.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct NetworkPlayer
{
    int32_t index;
    XELCOR_MANAGED_CLASS();
};

struct NetworkViewID
{
    uint32_t a;   // level prefix
    uint32_t b;   // ID
    int32_t c;    // 1 scene, 0 allocated
    XELCOR_MANAGED_CLASS();
};

struct NetworkMessageInfo
{
    double m_TimeStamp;
    NetworkPlayer m_Sender;
    NetworkViewID m_ViewID;
    XELCOR_MANAGED_CLASS();
};

// The wrapper of a native network view.
struct NetworkView : Behaviour
{
    XELCOR_MANAGED_CLASS();
};

// A script's view of the native value packer of one serialization pass.
struct BitStream : System::Object
{
    intptr_t nativePacker;
    XELCOR_MANAGED_CLASS();
};
}  // namespace OrvexEngine

static_assert(sizeof(OrvexEngine::NetworkPlayer) == 4);
static_assert(sizeof(OrvexEngine::NetworkViewID) == 12);
static_assert(offsetof(OrvexEngine::NetworkMessageInfo, m_Sender) == 8);
static_assert(offsetof(OrvexEngine::NetworkMessageInfo, m_ViewID) == 12);
static_assert(sizeof(OrvexEngine::NetworkMessageInfo) == 24);
