#include "Runtime/Mono/ShellEventForwarding.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingShellSeam.h"

namespace
{
// A method the assembly lacks is skipped; a handler's exception is logged by the invocation (and
// forwarded as the player's settings say), and the frame's remaining events are still served.
void InvokeEngineStatic(const char* namespaceName, const char* className, const char* methodName)
{
    ScriptingInvocation invocation(OrvexEngine::kEngineImageName, namespaceName, className, methodName);
    if (invocation.method.IsEmpty())
        return;
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}
}  // namespace

void InstallShellEventForwarding()
{
    if (void (*set)(ScriptingShellSeam::EngineStaticInvoker) = GetScriptingShellSeam().setEngineStaticInvoker)
        set(&InvokeEngineStatic);
}

void RemoveShellEventForwarding()
{
    if (void (*set)(ScriptingShellSeam::EngineStaticInvoker) = GetScriptingShellSeam().setEngineStaticInvoker)
        set(nullptr);
}
