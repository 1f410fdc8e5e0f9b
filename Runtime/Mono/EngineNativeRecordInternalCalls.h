#pragma once

// The native side of the curve, gradient and rectangle-offset internal calls: each managed object
// owns one native record through its first field, created by Init and freed by Cleanup (from the
// finalizer).

#include <cstddef>

namespace xelcor
{
struct InternalCallEntry;
}

const xelcor::InternalCallEntry* GetEngineNativeRecordInternalCalls(size_t& count);
