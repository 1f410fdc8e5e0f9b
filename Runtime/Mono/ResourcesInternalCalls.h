#pragma once

#include <cstddef>

namespace xelcor
{
struct InternalCallEntry;
}

// The native side of the synchronous resource load by path and managed type.
const xelcor::InternalCallEntry* GetResourcesInternalCalls(size_t& count);
