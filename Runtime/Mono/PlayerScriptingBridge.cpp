// Connects the player's life cycle to the scripting bridge: the scripting classes are bound
// while the runtime initialises, the managed runtime starts before the global managers load
// and stops after the engine is cleaned up.
#include <string>

#include "Managed/EngineAPI/EngineAssembly.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/ObjectModel/ManagedWrapperBridge.h"
#include "Runtime/Mono/ManagedHeapLivenessScan.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/PlayerGameAssemblies.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ShellEventForwarding.h"
#include "Runtime/SceneGraph/Player/PlayerScriptingHooks.h"

namespace
{
GameAssemblyRegistration gGameAssemblyRegistration = nullptr;

// The runtime has to be running before assemblies are described to it, and the engine's assembly
// comes before the game's. The bridge, liveness scan and event forwarding are installed last, on
// top of the running runtime.
bool StartPlayerScriptingRuntime(const std::string& dataFolder)
{
    const std::string managedFolder = AppendPathComponent(dataFolder, "Managed");
    const char* arguments[] = {"OrvexPlayer"};
    StartScriptingRuntime(managedFolder.c_str(), managedFolder.c_str(), 1, arguments);
    RegisterOrvexEngineAssembly();
    if (gGameAssemblyRegistration != nullptr)
        gGameAssemblyRegistration();
    InstallManagedWrapperBridge();
    InstallManagedHeapLivenessScan();
    InstallShellEventForwarding();
    return true;
}

void CollectManagedGarbage()
{
    ScriptingGCCollect();
}

// Event forwarding, the liveness scan and the engine's statics go while the runtime is still up.
// The wrapper bridge stays in place until StopScriptingRuntime has returned.
void StopPlayerScriptingRuntime()
{
    RemoveShellEventForwarding();
    RemoveManagedHeapLivenessScan();
    ReleaseOrvexEngineAssemblyStatics();
    StopScriptingRuntime();
    SetManagedWrapperBridge(nullptr);
}

// Binds the classes at once but merely stores the hooks; the runtime starts when the player calls
// startRuntime.
void InstallPlayerScripting(void*)
{
    RegisterMonoClasses();
    PlayerScriptingHooks& hooks = GetPlayerScriptingHooks();
    hooks.startRuntime = &StartPlayerScriptingRuntime;
    hooks.collectGarbage = &CollectManagedGarbage;
    hooks.stopRuntime = &StopPlayerScriptingRuntime;
}

void RemovePlayerScripting(void*)
{
    GetPlayerScriptingHooks() = PlayerScriptingHooks{};
}

InitCleanupRegistrar gPlayerScriptingRegistrar(&InstallPlayerScripting, &RemovePlayerScripting, 0, nullptr);
}  // namespace

// Takes effect at the next runtime start, so it must be set before startRuntime is called. Null
// means no game assemblies are described.
void SetPlayerGameAssemblyRegistration(GameAssemblyRegistration registration)
{
    gGameAssemblyRegistration = registration;
}
