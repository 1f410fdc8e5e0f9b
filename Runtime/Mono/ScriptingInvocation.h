#pragma once

// One call from native code into a managed method. Built on the caller's stack, pointed at a
// method (and a target for instance methods), called, dropped. A managed exception escaping the
// call never becomes a native exception: it is kept as the last exception, logged unless
// logging is off, and handed to the unhandled-exception path while exceptions are forwarded.

#include <cstdint>

#include "Runtime/Mono/ScriptingArguments.h"
#include "Runtime/Mono/ScriptingWrappers.h"

class Object;

class ScriptingInvocationNoArgs
{
public:
    ScriptingInvocationNoArgs() = default;
    explicit ScriptingInvocationNoArgs(ScriptingMethodHandle method) : method(method) {}
    virtual ~ScriptingInvocationNoArgs() = default;

    // The method must not be empty. Defined here so that a per-frame call reaches the runtime's
    // boundary directly from its caller; only a raised exception leaves this header.
    virtual ScriptingObjectPtr Invoke(ScriptingExceptionPtr* exception) { return InvokeWithArguments(s_NoArguments, exception); }
    virtual bool CheckArguments();

    ScriptingObjectPtr Invoke();
    // The method's Boolean result, with no result box made for a method of a reference class;
    // false (0) when an exception was raised, which the cell tells apart from a false result.
    bool InvokeReturningBool(ScriptingExceptionPtr* exception) { return InvokeReturningBoolWithArguments(s_NoArguments, exception); }
    // A step of the enumerator `object` (the method being its MoveNext), as InvokeReturningBool.
    // Where the runtime reads the enumerator's Current as part of the step (its own iterators,
    // whose Current is a plain read), `value` takes it and `valueRead` is set; otherwise `value`
    // is left as it is and Current is the caller's to call.
    bool InvokeMoveNext(ScriptingMethodHandle current, ScriptingObjectPtr& value, bool& valueRead, ScriptingExceptionPtr* exception)
    {
        const bool result = xelcor_api_runtime_invoke_move_next(method.GetMethod(), object, current.GetMethod(), &value, &valueRead, exception);
        if (*exception == nullptr) [[likely]]
            return result;
        HandleRaisedException(*exception);
        return false;
    }
    // Null without calling when the arguments do not fit the method.
    ScriptingObjectPtr InvokeChecked();

    ScriptingMethodHandle method;
    ScriptingObjectPtr object = nullptr;
    int32_t logContext = 0;
    bool logException = true;
    ScriptingExceptionPtr lastException = nullptr;

protected:
    ScriptingObjectPtr InvokeWithArguments(void** argumentPointers, ScriptingExceptionPtr* exception)
    {
        // The runtime clears the cell before the call.
        ScriptingObjectPtr result = xelcor_api_runtime_invoke(method.GetMethod(), object, argumentPointers, exception);
        if (*exception == nullptr) [[likely]]
            return result;
        return HandleRaisedException(*exception);
    }
    bool InvokeReturningBoolWithArguments(void** argumentPointers, ScriptingExceptionPtr* exception)
    {
        const bool result = xelcor_api_runtime_invoke_bool(method.GetMethod(), object, argumentPointers, exception);
        if (*exception == nullptr) [[likely]]
            return result;
        HandleRaisedException(*exception);
        return false;
    }

private:
    // Keeps, logs and forwards the exception; the call's result is then null.
    ScriptingObjectPtr HandleRaisedException(ScriptingExceptionPtr exception);

    // Cleared argument pointers, never written: the per-frame messages pay for no block.
    static inline void* s_NoArguments[ScriptingArguments::kMaxArguments] = {};
};

class ScriptingInvocation : public ScriptingInvocationNoArgs
{
public:
    ScriptingInvocation() = default;
    explicit ScriptingInvocation(ScriptingMethodHandle method) : ScriptingInvocationNoArgs(method) {}
    // The method of that name with any parameter count, in the object's class or its bases.
    ScriptingInvocation(ScriptingObjectPtr target, const char* methodName);
    ScriptingInvocation(ScriptingClassPtr klass, const char* methodName);
    // Nothing is logged when the class or the method is missing.
    ScriptingInvocation(const char* assemblyName, const char* namespaze, const char* className, const char* methodName);

    ScriptingObjectPtr Invoke(ScriptingExceptionPtr* exception) override;
    bool CheckArguments() override;
    using ScriptingInvocationNoArgs::Invoke;

    // False (0) when an exception was raised; the cell tells that apart from a false result.
    bool InvokeReturningBool(ScriptingExceptionPtr* exception);
    int32_t InvokeReturningInt(ScriptingExceptionPtr* exception);

    void TrimArgumentsToMethod() { arguments.TrimToParameterCount(method); }

    ScriptingArguments arguments;
};

// Calls a static method with one argument, the managed wrapper of the native object.
ScriptingObjectPtr CallStaticMethodWithObject(ScriptingMethodHandle method, Object* nativeObject);
