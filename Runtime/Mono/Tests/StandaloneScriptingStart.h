#pragma once

#include <initializer_list>

#include "Managed/EngineAPI/EngineAssembly.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/TransformClasses.h"

// Brings up what a benchmark or fuzz target needs to run the real scripting bridge outside
// the player: the engine's classes, the managed runtime with the engine assembly and one
// script assembly, both loaded through a scripting manager as the player loads them.
// registerClasses adds native classes before they are initialised; beforeAssembly runs once
// the runtime is up, before the script assembly is registered (for internal calls, or to describe
// the libraryAssemblies that the manager opens between the engine's and the script assembly).
inline void StartStandaloneScripting(const char* processName, const char* assemblyName,
                                     std::initializer_list<xelcor::ClassGetter> classes,
                                     void (*registerClasses)() = nullptr, void (*beforeAssembly)() = nullptr,
                                     std::initializer_list<const char*> libraryAssemblies = {})
{
    RuntimeInitialize();
    RegisterTransformClasses();
    if (registerClasses != nullptr)
        registerClasses();
    RegisterMonoClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    if (!HasMessageHandler())
        CreateMessageHandler();
    Object::CallInitializeClass();
    GetMessageHandler().BuildHandlerTables();

    const char* arguments[] = {processName};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    InstallManagedWrapperBridge();
    if (beforeAssembly != nullptr)
        beforeAssembly();
    xelcor::RegisterAssembly(assemblyName, classes);

    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kMonoManager, manager);
    manager->GetAssemblyNames() = {"OrvexEngine.dll"};
    for (const char* library : libraryAssemblies)
        manager->GetAssemblyNames().push_back(library);
    manager->GetAssemblyNames().push_back(assemblyName);
    manager->AfterLoad(0);
    GetCoreScriptingClasses();
}
