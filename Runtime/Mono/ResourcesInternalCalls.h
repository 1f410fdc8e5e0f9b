#pragma once

#include <cstddef>

namespace xelcor
{
struct InternalCallEntry;
}

// The native side of the resources API calls: the synchronous load by path and managed type,
// and the unload of unused assets as an asynchronous operation.
const xelcor::InternalCallEntry* GetResourcesInternalCalls(size_t& count);
