#include "Managed/EngineAPI/Math/FloatValueSupport.h"

#include "Platform/Xelcor/SemanticChecks.h"

namespace OrvexEngine
{
void RaiseInvalidIndex(const char* message)
{
    xelcor::RaiseCorlibException("System", "IndexOutOfRangeException", message);
}
}
