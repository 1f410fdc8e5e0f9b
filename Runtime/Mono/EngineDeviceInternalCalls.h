#pragma once

#include <cstddef>

namespace xelcor
{
struct InternalCallEntry;
}

// The native side of OrvexEngine.SystemInfo, TouchScreenKeyboard and TextAsset: device facts from
// the platform layer, the shell's on-screen keyboard, and an asset's text.
const xelcor::InternalCallEntry* GetEngineDeviceInternalCalls(size_t& count);
