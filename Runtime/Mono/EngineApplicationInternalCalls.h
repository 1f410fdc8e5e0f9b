#pragma once

#include <cstddef>

namespace xelcor
{
struct InternalCallEntry;
}

// The native side of OrvexEngine.Application: the playing flag, the platform facts, the build's
// identity, the frame rate and the advertising identifier request.
const xelcor::InternalCallEntry* GetEngineApplicationInternalCalls(size_t& count);
