/*
 * Registers a log listener that hands messages to a managed callback on the logging thread, with a
 * per-thread flag that keeps the callback's own logging from coming back in.
 */
#include "Runtime/Mono/ManagedLogForwarding.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"

namespace
{
// A handler that logs, or a failing handler whose exception is logged, must not re-enter.
thread_local bool tForwarding = false;

struct ForwardingScope
{
    ForwardingScope() { tForwarding = true; }
    ~ForwardingScope() { tForwarding = false; }
};

void ForwardToManagedHandlers(const std::string& message, const std::string& stackTrace, LogType type, bool onMainThread)
{
    // The message is dropped without a trace when any of these holds.
    if (tForwarding || type == kLogTypePlainText || ScriptingThreadCurrent() == nullptr || !HasCoreScriptingClasses())
        return;
    ScriptingMethodHandle callback = GetCoreScriptingClasses().applicationCallLogCallback;
    if (callback.IsEmpty())
        return;
    // Raised only after the early returns and lowered by the destructor, so a dropped message
    // leaves the flag as it was.
    ForwardingScope scope;
    ScriptingInvocation invocation(callback);
    invocation.arguments.AddString(message);
    invocation.arguments.AddString(stackTrace);
    invocation.arguments.AddEnum(int32_t(type));
    invocation.arguments.AddBoolean(onMainThread);
    invocation.Invoke();
}
}  // namespace

void InstallManagedLogForwarding()
{
    // The first install passes through here too, so unregistering has to tolerate a listener that
    // is not registered.
    RemoveManagedLogForwarding();
    RegisterLogListener(&ForwardToManagedHandlers);
}

void RemoveManagedLogForwarding()
{
    UnregisterLogListener(&ForwardToManagedHandlers);
}
