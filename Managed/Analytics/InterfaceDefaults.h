#pragma once

// The body of an interface slot that a class failed to implement: what the runtime raises for a
// missing override.

#include "Platform/Xelcor/SemanticChecks.h"

namespace OrvexEngine::Analytics
{
[[noreturn]] inline void RaiseInterfaceSlotNotImplemented()
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
}  // namespace OrvexEngine::Analytics
