#include "Managed/EngineAPI/UnhandledExceptionHandler.h"

#include <cstdio>
#include <string>

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/AppDomain.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UnhandledExceptionHandler, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "UnhandledExceptionHandler", System::Object)
{
    using OrvexEngine::UnhandledExceptionHandler;
    c.Flags(kTypeAttributeSealed);
    c.Method<&UnhandledExceptionHandler::RegisterUECatcher>("RegisterUECatcher");
    c.Method<&UnhandledExceptionHandler::HandleUnhandledException>("HandleUnhandledException");
}

namespace OrvexEngine
{
namespace
{
void PrintException(const char* title, System::Exception* exception)
{
    std::string message = System::String::ToUtf8(xelcor::CallVirtual<&System::Exception::get_Message>(exception));
    std::string trace = System::String::ToUtf8(xelcor::CallVirtual<&System::Exception::get_StackTrace>(exception));
    std::printf("%s%s: %s\n%s", title, exception->klass->name, message.c_str(), trace.c_str());
}
}  // namespace

void UnhandledExceptionHandler::RegisterUECatcher()
{
    System::AppDomain::get_CurrentDomain()->add_UnhandledException(
        System::UnhandledExceptionEventHandler::Create<&UnhandledExceptionHandler::HandleUnhandledException>());
}

void UnhandledExceptionHandler::HandleUnhandledException(System::Object*, System::UnhandledExceptionEventArgs* args)
{
    auto* exception = xelcor::IsInstance<System::Exception>(args != nullptr ? args->get_ExceptionObject() : nullptr);
    if (exception != nullptr)
    {
        PrintException("Unhandled Exception: ", exception);
        for (System::Exception* inner = exception->get_InnerException(); inner != nullptr; inner = inner->get_InnerException())
            PrintException("Inner Exception: ", inner);
    }
    InternalCalls::UnhandledExceptionHandler_NativeUnhandledExceptionHandler::Invoke();
}
}
