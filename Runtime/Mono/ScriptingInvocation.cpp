/*
 * Finds managed methods by object, class or assembly-qualified name and calls them with collected
 * arguments. The Invoke forms end in a call that takes the argument pointers and an exception
 * output, while the typed forms convert the result. Argument counts are compared only on the
 * InvokeChecked path, so other callers must match the method themselves.
 */
#include "Runtime/Mono/ScriptingInvocation.h"

#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"

ScriptingObjectPtr ScriptingInvocationNoArgs::HandleRaisedException(ScriptingExceptionPtr exception)
{
    // Recorded before anything else, so it is set whether or not logging or forwarding is on.
    lastException = exception;
    if (logException)
        LogScriptingException(exception, logContext, "");
    // The unhandled-exception path ends the process on the main thread; on any other thread it
    // may come back, and the call then reports its failure as null.
    if (GetForwardScriptExceptions())
        xelcor_api_unhandled_exception(exception);
    return nullptr;
}

bool ScriptingInvocationNoArgs::CheckArguments()
{
    return true;
}

ScriptingObjectPtr ScriptingInvocationNoArgs::Invoke()
{
    // The exception ends in this local, so a caller of this form sees a failure only as null or
    // through lastException.
    ScriptingExceptionPtr exception = nullptr;
    return Invoke(&exception);
}

ScriptingObjectPtr ScriptingInvocationNoArgs::InvokeChecked()
{
    if (!CheckArguments())
        return nullptr;
    // A failed check gives the same null as a method that returns nothing, and no error is posted
    // here.
    return Invoke();
}

ScriptingInvocation::ScriptingInvocation(ScriptingObjectPtr target, const char* methodName)
{
    object = target;
    // A null target has no class to search, so no method is looked up and the handle is left as it
    // was initialised.
    if (target != nullptr)
        method = ScriptingClassFindMethod(ScriptingObjectGetClass(target), methodName, -1);
}

ScriptingInvocation::ScriptingInvocation(ScriptingClassPtr klass, const char* methodName)
{
    if (klass != nullptr)
        method = ScriptingClassFindMethod(klass, methodName, -1);
}

ScriptingInvocation::ScriptingInvocation(const char* assemblyName, const char* namespaze, const char* className,
                                         const char* methodName)
{
    // The method is searched only when the class was found; either miss goes unreported here.
    if (ScriptingClassPtr klass = FindScriptingClass(assemblyName, namespaze, className))
        method = ScriptingClassFindMethod(klass, methodName, -1);
}

ScriptingObjectPtr ScriptingInvocation::Invoke(ScriptingExceptionPtr* exception)
{
    return InvokeWithArguments(arguments.GetArgumentPointers(), exception);
}

bool ScriptingInvocation::CheckArguments()
{
    // Two arguments for a one-parameter method make this false; argument types are not examined.
    return ScriptingInvocationNoArgs::CheckArguments() && arguments.ArgumentsMatch(method);
}

bool ScriptingInvocation::InvokeReturningBool(ScriptingExceptionPtr* exception)
{
    return InvokeReturningBoolWithArguments(arguments.GetArgumentPointers(), exception);
}

int32_t ScriptingInvocation::InvokeReturningInt(ScriptingExceptionPtr* exception)
{
    ScriptingObjectPtr result = Invoke(exception);
    // The exception pointer is read here without a test, so callers must pass a real one. Zero is
    // also a legitimate result, and *exception is what tells a raised exception from it.
    if (*exception != nullptr || result == nullptr)
        return 0;
    // Unboxing gives the address of the value inside the boxed object. The cast does not check the
    // type, so the method must return a 32-bit integer.
    return *static_cast<int32_t*>(ScriptingObjectUnbox(result));
}

ScriptingObjectPtr CallStaticMethodWithObject(ScriptingMethodHandle method, Object* nativeObject)
{
    // Invoked without comparing counts, so the method has to be static and take exactly one object
    // parameter.
    ScriptingInvocation invocation(method);
    invocation.arguments.AddObject(GetOrCreateManagedWrapper(nativeObject));
    return invocation.Invoke();
}
