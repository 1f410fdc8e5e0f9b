/*
 * Starts the scripting runtime in a fixed order: binding tables, runtime, engine assembly, wrapper
 * bridge, scripting manager, then the core class lookup.
 */
#include "Runtime/PhysicsIntegration/Physics2D/Tests/Physics2DScriptingTestSupport.h"

#include "Managed/EngineAPI/EngineAssembly.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Tests/Support/LogCapture.h"

void RegisterPhysics2DTestScriptingClasses()
{
    RegisterMonoClasses();
}

// Null is a constant initialiser, set before any dynamic initialisation, so a hook stored by
// another source file's static initialiser is not overwritten.
void (*gPhysics2DTestBindingTables)() = nullptr;

void StartPhysics2DTestScripting()
{
    if (gPhysics2DTestBindingTables != nullptr)
        gPhysics2DTestBindingTables();
    const char* arguments[] = {"Physics2D Tests"};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    InstallManagedWrapperBridge();
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kMonoManager, manager);
    // The manager gets its assembly name before AfterLoad runs.
    manager->GetAssemblyNames() = {"OrvexEngine.dll"};
    LogCapture quiet;
    manager->AfterLoad(0);
    FillCoreScriptingClasses();
}
