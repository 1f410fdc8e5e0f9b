#pragma once

#include <cstddef>

namespace xelcor
{
struct InternalCallEntry;
}

// The native side of OrvexEngine.Input: the input manager's state of the current frame, with the
// argument checks that raise to managed code.
const xelcor::InternalCallEntry* GetEngineInputInternalCalls(size_t& count);
