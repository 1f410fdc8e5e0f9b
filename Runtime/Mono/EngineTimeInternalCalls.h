#pragma once

#include <cstddef>

namespace xelcor
{
struct InternalCallEntry;
}

// The native side of Time's internal calls: reads and the scale setter of the engine's time manager.
const xelcor::InternalCallEntry* GetEngineTimeInternalCalls(size_t& count);
