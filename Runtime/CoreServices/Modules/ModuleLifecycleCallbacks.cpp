/*
 * Keeps the record of module callbacks and runs its lists at engine initialisation and clean-up.
 * Both entry points first pass through RunModuleRegistration, which does its work once per record.
 * The registration function must be installed before that first pass, because the done flag is set
 * even when none is installed.
 */
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"

#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Startup/RuntimeStatic.h"

namespace
{
ModuleRegistrationFunction gModuleRegistrationFunction = nullptr;
RuntimeStatic<ModuleLifecycleCallbacks> gModuleLifecycleCallbacks(kMemManager, 16, nullptr, nullptr,
                                                                  kRuntimeStaticCreateOnDemand, 0);
}

ModuleLifecycleCallbacks& GetModuleLifecycleCallbacks()
{
    gModuleLifecycleCallbacks.EnsureCreated();
    if (ModuleLifecycleCallbacks* record = gModuleLifecycleCallbacks.Get())
        return *record;
    // The heap refused the record (already reported); registrations still need somewhere to go.
    static ModuleLifecycleCallbacks sRecordWithoutHeap{};
    return sRecordWithoutHeap;
}

void SetModuleRegistrationFunction(ModuleRegistrationFunction function)
{
    gModuleRegistrationFunction = function;
}

void RunModuleRegistration(ModuleLifecycleCallbacks& record)
{
    if (record.registrationDone)
        return;
    // Set first: a module that starts engine initialisation again must not register twice.
    record.registrationDone = true;
    if (gModuleRegistrationFunction != nullptr)
        gModuleRegistrationFunction();
    // Runs start-up entries that the registration function may have just added; those already run
    // are skipped.
    RunRegisteredInitializers();
    record.runOnce.Invoke();
}

void InitializeModules(ModuleLifecycleCallbacks& record)
{
    RunModuleRegistration(record);
    record.initialize.Invoke();
}

void CleanupModules(ModuleLifecycleCallbacks& record)
{
    // Registers first even here, so a clean-up without an earlier initialisation still has a
    // filled list to run.
    RunModuleRegistration(record);
    record.cleanup.Invoke();
}
