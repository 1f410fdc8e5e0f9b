#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"

namespace
{
ModuleRegistrationFunction gModuleRegistrationFunction = nullptr;
ModuleLifecycleCallbacks* gModuleLifecycleCallbacks = nullptr;

void DestroyModuleLifecycleCallbacks(void*)
{
    ModuleLifecycleCallbacks* record = gModuleLifecycleCallbacks;
    gModuleLifecycleCallbacks = nullptr;
    DeleteLabeled(record, kMemManager);
}

InitCleanupRegistrar gModuleLifecycleCallbacksRegistrar(nullptr, DestroyModuleLifecycleCallbacks, 0, nullptr);
}

ModuleLifecycleCallbacks& GetModuleLifecycleCallbacks()
{
    if (gModuleLifecycleCallbacks == nullptr)
        gModuleLifecycleCallbacks = NewLabeled<ModuleLifecycleCallbacks>(kMemManager, ModuleLifecycleCallbacks{});
    return *gModuleLifecycleCallbacks;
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
    RunModuleRegistration(record);
    record.cleanup.Invoke();
}
