#pragma once

#include <cstddef>

namespace xelcor
{
struct InternalCallEntry;
}

// The native side of Debug's and DebugLogHandler's internal calls: managed messages become engine
// log entries of the matching mode, with the managed stack trace the log hook adds.
const xelcor::InternalCallEntry* GetEngineDebugInternalCalls(size_t& count);
