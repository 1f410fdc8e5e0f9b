/*
 * Declares the two logging interfaces to the runtime and gives their methods C++ bodies that only
 * raise an exception. The bodies exist so that each method has an address, which registration and
 * virtual calls use to name its slot; real work happens in the implementing class.
 */
#include "Managed/EngineAPI/Diagnostics/ILogHandler.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/SemanticChecks.h"

// An interface has no parent class, hence the void base.
XELCOR_DEFINE_CLASS(OrvexEngine::ILogHandler, OrvexEngine::kEngineImageName, "OrvexEngine", "ILogHandler", void)
{
    using OrvexEngine::ILogHandler;
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&ILogHandler::LogFormat>("LogFormat");
    c.Abstract<&ILogHandler::LogException>("LogException");
}

XELCOR_DEFINE_CLASS(OrvexEngine::ILogger, OrvexEngine::kEngineImageName, "OrvexEngine", "ILogger", void)
{
    using namespace OrvexEngine;
    c.Interface().Flags(kTypeAttributePublic);
    // This makes a logger usable as a handler too, so LogException can be called on it although
    // ILogger adds only the Log methods.
    c.Implements<ILogHandler>();
    c.Abstract<static_cast<LogWithoutContext>(&ILogger::Log)>("Log");
    c.Abstract<static_cast<LogWithContext>(&ILogger::Log)>("Log");
}

namespace
{
// Reached when an interface method is called directly rather than dispatched. It does not return,
// so a wrong call shows up as a managed exception instead of a lost message.
[[noreturn]] void RaiseNotImplementedInterfaceMethod()
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
}

namespace OrvexEngine
{
void ILogHandler::LogFormat(LogType, OrvexEngine::Object*, System::String*, System::SZArray<System::Object*>*)
{
    RaiseNotImplementedInterfaceMethod();
}
void ILogHandler::LogException(System::Exception*, OrvexEngine::Object*) { RaiseNotImplementedInterfaceMethod(); }
void ILogger::Log(LogType, System::Object*) { RaiseNotImplementedInterfaceMethod(); }
void ILogger::Log(LogType, System::Object*, OrvexEngine::Object*) { RaiseNotImplementedInterfaceMethod(); }
}
