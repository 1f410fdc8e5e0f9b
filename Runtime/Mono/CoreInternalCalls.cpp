#include "Runtime/Mono/CoreInternalCalls.h"

#include "Managed/EngineAPI/UnhandledExceptionHandler.h"
#include "Runtime/CoreServices/Threads/CurrentThread.h"
#include "Runtime/Mono/ComponentQueryInternalCalls.h"
#include "Runtime/Mono/CoreObjectInternalCalls.h"
#include "Runtime/Mono/EngineApplicationInternalCalls.h"
#include "Runtime/Mono/EngineAsyncOperationInternalCalls.h"
#include "Runtime/Mono/EngineDebugInternalCalls.h"
#include "Runtime/Mono/EngineDeviceInternalCalls.h"
#include "Runtime/Mono/EngineInputInternalCalls.h"
#include "Runtime/Mono/EngineLayerInternalCalls.h"
#include "Runtime/Mono/EngineMathInternalCalls.h"
#include "Runtime/Mono/EngineNativeRecordInternalCalls.h"
#include "Runtime/Mono/EngineSceneInternalCalls.h"
#include "Runtime/Mono/EngineTimeInternalCalls.h"
#include "Runtime/Mono/EngineRectTransformInternalCalls.h"
#include "Runtime/Mono/EngineTransformInternalCalls.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ResourcesInternalCalls.h"
#include "Runtime/Mono/ScriptCoroutineStarter.h"
#include "Runtime/Mono/ScriptObjectInternalCalls.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"

namespace
{
// An exception nobody caught ends the process, but only from the main thread: another thread
// returns to its caller, which reports the failed call.
void UnhandledExceptionHandler_NativeUnhandledExceptionHandler()
{
    if (CurrentThreadIsMainThread())
        ForwardEscapedScriptException();
}

const xelcor::InternalCallEntry kUnhandledExceptionHandlerCalls[] = {
    ORVEX_UNHANDLED_EXCEPTION_HANDLER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};

void AddInternalCallTableOf(const xelcor::InternalCallEntry* (*table)(size_t& count))
{
    size_t count = 0;
    const xelcor::InternalCallEntry* entries = table(count);
    AddInternalCallTable(entries, count);
}
}  // namespace

void AddCoreInternalCallTables()
{
    AddInternalCallTable(kUnhandledExceptionHandlerCalls);
    AddInternalCallTableOf(&GetEngineMathInternalCalls);
    AddInternalCallTableOf(&GetEngineNativeRecordInternalCalls);
    AddInternalCallTableOf(&GetEngineTimeInternalCalls);
    AddInternalCallTableOf(&GetEngineDebugInternalCalls);
    AddCoreObjectInternalCallTables();
    AddInternalCallTableOf(&GetGameObjectQueryInternalCalls);
    AddInternalCallTableOf(&GetComponentQueryInternalCalls);
    AddInternalCallTableOf(&GetEngineTransformInternalCalls);
    AddInternalCallTableOf(&GetEngineRectTransformInternalCalls);
    AddInternalCallTableOf(&GetEngineLayerInternalCalls);
    AddInternalCallTableOf(&GetEngineSceneInternalCalls);
    AddInternalCallTableOf(&GetEngineSceneManagerInternalCalls);
    AddInternalCallTableOf(&GetEngineScreenInternalCalls);
    AddInternalCallTableOf(&GetEngineAsyncOperationInternalCalls);
    AddInternalCallTableOf(&GetEngineInputInternalCalls);
    AddInternalCallTableOf(&GetEngineApplicationInternalCalls);
    AddInternalCallTableOf(&GetEngineDeviceInternalCalls);
    AddInternalCallTableOf(&GetScriptObjectInternalCalls);
    AddInternalCallTableOf(&GetResourcesInternalCalls);
    AddInternalCallTableOf(&GetCoroutineInternalCalls);
}
