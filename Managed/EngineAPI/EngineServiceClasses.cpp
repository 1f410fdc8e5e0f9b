/*
 * Registers the clock, the logging chain and the HideFlags enum under the shared engine assembly
 * name. It passes one list of Class functions to the runtime, as the assembly's main registration
 * does for its own classes.
 */
#include "Managed/EngineAPI/EngineServiceClasses.h"

#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Diagnostics/DebugLogHandler.h"
#include "Managed/EngineAPI/Diagnostics/Logger.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/HideFlags.h"
#include "Managed/EngineAPI/Time.h"
#include "Platform/Xelcor/Runtime.h"

namespace OrvexEngine
{
void RegisterEngineServiceClasses()
{
    // LogType and HideFlags are enums and have no Class member, so their entries go through
    // TypeTraits.
    xelcor::RegisterAssembly(kEngineImageName, {
                                                   &Time::Class,
                                                   &xelcor::TypeTraits<LogType>::Class,
                                                   &ILogHandler::Class,
                                                   &ILogger::Class,
                                                   &Logger::Class,
                                                   &DebugLogHandler::Class,
                                                   &Debug::Class,
                                                   &xelcor::TypeTraits<HideFlags>::Class,
                                               });
}
}
