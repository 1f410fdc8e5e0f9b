#include "Runtime/Mono/Serialization/ScriptSerializationCallback.h"

#include "Runtime/Mono/ScriptingInvocation.h"

void InvokeScriptSerializationCallback(const ScriptFieldCommandArgs& args, const ScriptCommandContext& context)
{
    // Structs held in place have no object to call on; their callbacks are not run.
    if (!context.ref.isObject || context.ref.data == nullptr || args.callbackMethod.IsEmpty())
        return;
    ScriptingInvocationNoArgs invocation(args.callbackMethod);
    invocation.object = static_cast<ScriptingObjectPtr>(context.ref.data);
    invocation.Invoke();
}
