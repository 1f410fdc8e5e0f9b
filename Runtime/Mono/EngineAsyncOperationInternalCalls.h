#pragma once

#include <cstddef>

#include "Runtime/Mono/ScriptingWrappers.h"

class AsyncOperation;

namespace xelcor
{
struct InternalCallEntry;
}

// The native side of OrvexEngine.AsyncOperation: the handle's queries and the release of its
// reference when it is finalized.
const xelcor::InternalCallEntry* GetEngineAsyncOperationInternalCalls(size_t& count);

// A new managed handle of the class (AsyncOperation when null) that takes over the caller's
// reference on the operation; null for a null operation.
ScriptingObjectPtr CreateManagedAsyncOperation(AsyncOperation* operation, ScriptingClassPtr klass = nullptr);
