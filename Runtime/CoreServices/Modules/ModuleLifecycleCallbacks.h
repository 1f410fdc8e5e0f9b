#pragma once

#include "Runtime/CoreServices/Modules/CallbackArray.h"

// Where the optional modules register their create and destroy callbacks at start-up.
struct ModuleLifecycleCallbacks
{
    CallbackArray<void()> initialize;
    CallbackArray<void()> secondary;  // filled by every module, run by no step
    CallbackArray<void()> cleanup;
    CallbackArray<void()> runOnce;
    bool registrationDone;
};

// The process-wide record, created on first use and freed by the start-up cleanups.
ModuleLifecycleCallbacks& GetModuleLifecycleCallbacks();

// The object model's start-up registration of the engine's modules; the core cannot call it
// directly, so the layer that owns it installs it before engine initialisation.
using ModuleRegistrationFunction = void (*)();
void SetModuleRegistrationFunction(ModuleRegistrationFunction function);

// Once per record: the module registration, the start-up initialisers registered since the
// runtime start-up, then every run-once callback.
void RunModuleRegistration(ModuleLifecycleCallbacks& record);

// Engine initialisation and clean-up: RunModuleRegistration, then the initialise (respectively
// cleanup) list in order.
void InitializeModules(ModuleLifecycleCallbacks& record);
void CleanupModules(ModuleLifecycleCallbacks& record);
