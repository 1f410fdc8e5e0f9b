/*
 * Prepares the process before the engine starts and ends it on quit. Preparation installs the
 * terminate handler first, so that a failure in the later steps is already logged. Quitting goes
 * through the shared controller's handler if there is one.
 */
#include "Classes/ShellProcess.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <typeinfo>

#include "Classes/OrvexAppController.h"
#include "Classes/ShellProcessState.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/EmulatedDevice.h"
#include "Platform/Host/SystemLog.h"
#include "Runtime/ShellInterface/AppStartup.h"

namespace
{
std::terminate_handler gPreviousTerminateHandler = nullptr;

int ShellLogToSystemLog(LogType type, const char* format, va_list arguments)
{
    HostSystemLogV(format, arguments);
    return 1;
}

// Terminate can also be called with no exception in flight; then nothing is logged. Rethrowing is
// the way to get at the type and text of an exception known only by its pointer.
[[noreturn]] void ShellUncaughtExceptionHandler()
{
    if (std::exception_ptr current = std::current_exception())
    {
        try
        {
            std::rethrow_exception(current);
        }
        catch (const std::exception& exception)
        {
            HostSystemLog("Uncaught exception: %s: %s\n%s", typeid(exception).name(), exception.what(), "");
        }
        catch (...)
        {
            HostSystemLog("Uncaught exception: %s: %s\n%s", "unknown", "", "");
        }
    }
    if (gPreviousTerminateHandler != nullptr)
        gPreviousTerminateHandler();
    // Reached when there is no previous handler or it returned, since a terminate handler must not
    // return.
    std::abort();
}

bool IsStandardOutputAFile()
{
    // ftell fails with -1 on a stream that has no position, such as a pipe.
    return std::ftell(stdout) >= 0;
}
}  // namespace

void ShellInstallExceptionHandler()
{
    // Call it once: a second call would store the shell's own handler as the previous one.
    gPreviousTerminateHandler = std::set_terminate(&ShellUncaughtExceptionHandler);
}

void ShellProcessInit()
{
    ShellInstallExceptionHandler();
    GetShellProcessState().systemVersion = SystemVersionFlagsFor(HostGetSystemVersion().c_str());
    std::fputs("\n", stdout);
    if (!IsStandardOutputAFile())
        AppSetLogHook(&ShellLogToSystemLog);
}

void RegisterManagedModules() {}

void ShellAssert(bool condition, const char* message)
{
    if (!condition)
        HostSystemLog("Assertion failure: %s\n", message);
}

void ShellRequestQuit()
{
    // Set before the quit handler runs, so the flag already holds if that handler returns and the
    // process lives on.
    GetShellProcessState().resignedActive = true;
    OrvexAppController* controller = OrvexAppController::GetShared();
    if (controller != nullptr && controller->GetQuitHandler())
    {
        controller->GetQuitHandler()();
        return;
    }
    std::exit(0);
}
