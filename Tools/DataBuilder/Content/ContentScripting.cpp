/*
 * Runs a managed runtime inside the builder and looks up script classes in it, by text or by
 * native class ID. Starting registers the assembly descriptions, produces a MonoManager, gives it
 * the list of assembly names and loads it. Two function-local statics hold the state: the manager
 * pointer, without which the lookups find nothing, and the names opened after the engine's. Text
 * lookups walk the manager's name list, where a name's index also selects its image.
 */
#include "Tools/DataBuilder/Content/ContentScripting.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Kit/KitAssembly.h"
#include "Managed/EngineAPI/EngineAssembly.h"
#include "Platform/Xelcor/Metadata.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tools/DataBuilder/StoredStartupMethods.h"
#include "Tools/DataBuilder/StoredUIComponents.h"

namespace
{
constexpr const char kEngineAssemblyName[] = "OrvexEngine.dll";

// Empty until the first start; stopping leaves the names in place.
std::vector<std::string>& OpenedAssemblies()
{
    static std::vector<std::string> assemblies;
    return assemblies;
}

// Returned by reference so that starting and stopping can replace the pointer itself; non-null
// means started.
MonoManager*& BuilderMonoManager()
{
    static MonoManager* manager = nullptr;
    return manager;
}

ScriptingClassPtr FindInImage(XelcorImage* image, const std::string& namespaze, const std::string& name)
{
    if (image == nullptr)
        return nullptr;
    // Nested classes and inflated generics are passed over, so a name can match only a top-level
    // definition.
    for (XelcorClass* klass : image->classes)
        if (klass->declaringClass == nullptr && !klass->isInflated && name == klass->name && namespaze == klass->namespaze)
            return klass;
    return nullptr;
}

// A class by its name alone, in whichever namespace the assembly declares it.
ScriptingClassPtr FindClassByName(XelcorImage* image, const std::string& name)
{
    if (image == nullptr)
        return nullptr;
    for (XelcorClass* klass : image->classes)
        if (klass->declaringClass == nullptr && !klass->isInflated && name == klass->name)
            return klass;
    return nullptr;
}
}  // namespace

void StartContentScripting(const ContentExtraAssembly* extra)
{
    // A repeated start ends here, without registering the extra assemblies it was given.
    if (BuilderMonoManager() != nullptr)
        return;
    const char* arguments[] = {"orvex-databuilder"};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    RegisterGameManagedAssemblies();
    std::vector<std::string>& assemblies = OpenedAssemblies();
    assemblies = {kAnalyticsAssembly, kUIAssemblyName, Quillomar::kKitAssemblyName, GameScripts::kGameAssemblyName};
    for (const ContentExtraAssembly* assembly = extra; assembly != nullptr; assembly = assembly->next)
    {
        assembly->registration();
        assemblies.push_back(assembly->name);
    }
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kMonoManager, manager);
    // The engine's name takes index 0, which FindContentScriptClass skips by counting from 1.
    manager->GetAssemblyNames() = {kEngineAssemblyName};
    manager->GetAssemblyNames().insert(manager->GetAssemblyNames().end(), assemblies.begin(), assemblies.end());
    manager->AfterLoad(0);
    GetCoreScriptingClasses();
    BuilderMonoManager() = manager;
}

void StopContentScripting()
{
    MonoManager*& manager = BuilderMonoManager();
    if (manager == nullptr)
        return;
    // The context lets go of the manager before it is destroyed, so it is not left with a dangling
    // pointer.
    SetManagerInContext(kMonoManager, nullptr);
    DestroyObjectImmediate(manager, false);
    // Clears the static behind the reference, so later lookups return false or null.
    manager = nullptr;
    StopScriptingRuntime();
}

const std::vector<std::string>& GetContentScriptAssemblies()
{
    return OpenedAssemblies();
}

bool FindContentScriptClass(const std::string& text, ContentScriptClass& found)
{
    MonoManager* manager = BuilderMonoManager();
    if (manager == nullptr || text.empty())
        return false;
    // The last dot splits the text: "A.B.C" is class C in namespace A.B.
    const size_t dot = text.rfind('.');
    const std::vector<std::string>& names = manager->GetAssemblyNames();
    // A name alone is the game's class first, then the first of that name in any other assembly.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (size_t i = 1; i < names.size(); ++i)
        {
            const bool game = names[i] == GameScripts::kGameAssemblyName;
            // Without a dot, pass 0 takes only the game's assembly and pass 1 only the others;
            // with a dot neither pass filters, so list order decides.
            if (dot == std::string::npos && game != (pass == 0))
                continue;
            XelcorImage* image = manager->GetAssemblyImage(int(i));
            ScriptingClassPtr klass =
                dot == std::string::npos ? FindClassByName(image, text) : FindInImage(image, text.substr(0, dot), text.substr(dot + 1));
            if (klass == nullptr)
                continue;
            found.klass = klass;
            found.assembly = names[i];
            found.namespaze = ScriptingClassGetNamespace(klass);
            found.name = ScriptingClassGetName(klass);
            return true;
        }
    }
    return false;
}

ScriptingClassPtr ManagedClassOfNativeClass(int classID)
{
    MonoManager* manager = BuilderMonoManager();
    if (manager == nullptr)
        return nullptr;
    // Climbs from the class through its bases until one has a managed class; an ID of 0 or less
    // ends the climb with null.
    for (int current = classID; current > 0; current = Object::GetSuperClassID(current))
        if (ScriptingClassPtr klass = manager->GetScriptingClassForClassID(current))
            return klass;
    return nullptr;
}
