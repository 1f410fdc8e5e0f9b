#pragma once

// The engine's view of the managed world: starts and stops the runtime, knows the game's
// assemblies and the order classes are looked up in them, maps native class IDs to managed
// wrapper classes and back, keeps the registry of shared script caches and installs the managed
// stack-trace hook into the log. Loaded from the global managers file into its context slot.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Mono/ScriptingWrappers.h"

class MonoScript;
struct MonoScriptCache;

// Core-library classes the engine reads directly, filled after the assemblies load.
struct CorlibScriptingClasses
{
    ScriptingImagePtr engineImage;
    ScriptingClassPtr enumClass, iEnumerator, object, intPtr, uInt16, uInt32, int16, int64, boolean, multicastDelegate,
        hashtable, arrayList, dateTime, iDictionary, iList, byteClass, charClass, int32, string, single, floatSingleArray,
        doubleClass;
    ScriptingMethodHandle iEnumeratorMoveNext, iEnumeratorGetCurrent, iDisposableDispose;
};

class MonoManager : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(MonoManager, GlobalGameManager, 116)
public:
    MonoManager(MemoryLabel label, ObjectCreationMode mode);
    ~MonoManager() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AfterLoad(int mode) override;
    void RebuildClassIDTables();

    ScriptingImagePtr GetAssemblyImage(int index) const;
    int GetAssemblyIndex(ScriptingImagePtr image) const;
    // The core library first, then every loaded assembly in list order; the assembly name is not used.
    ScriptingClassPtr GetClass(const char* assemblyName, const char* namespaze, const char* name) const;
    ScriptingClassPtr GetScriptingClassForClassID(int classID) const;
    int GetClassIDForScriptingClass(ScriptingClassPtr klass) const;
    ScriptingObjectPtr NewObjectOfClass(ScriptingClassPtr klass) const;
    const CorlibScriptingClasses& GetCorlibClasses() const { return m_Corlib; }

    MonoScriptCache* FindScriptCache(uint32_t hash) const;
    // True when the registry entry for the cache's hash is this cache (now or already).
    bool RegisterScriptCache(MonoScriptCache* cache);
    void ReleaseRegisteredScriptCache(uint32_t hash);

    // The script assets of the build, by instance ID.
    std::set<PPtr<MonoScript>>& GetScripts() { return m_Scripts; }
    std::vector<std::string>& GetAssemblyNames() { return m_AssemblyNames; }

    // Loads the images named in m_AssemblyNames; null for a name that cannot be opened.
    void LoadAssemblies();

private:
    void RegisterUnhandledExceptionCatcher();
    void FillCorlibClasses();

    std::set<PPtr<MonoScript>> m_Scripts;
    CorlibScriptingClasses m_Corlib = {};
    std::vector<ScriptingClassPtr> m_ClassIDToClass;
    std::vector<std::pair<ScriptingClassPtr, int>> m_ClassIndex;
    std::map<uint32_t, MonoScriptCache*> m_ScriptCaches;
    std::vector<std::string> m_AssemblyNames;
    std::vector<ScriptingImagePtr> m_AssemblyImages;
};

MonoManager& GetMonoManager();
MonoManager* FindMonoManager();

// Starts the runtime: every internal call registered first, then the runtime initialised.
bool StartScriptingRuntime(const char* configFolder, const char* dataFolder, int argumentCount, const char* arguments[]);
void StopScriptingRuntime();

ScriptingClassPtr FindScriptingClass(const char* assemblyName, const char* namespaze, const char* name);
// Posts "Unable to find type [%s]%s.%s" when missing.
ScriptingClassPtr RequireScriptingClass(const char* assemblyName, const char* namespaze, const char* name);
ScriptingMethodHandle FindScriptingMethod(const char* assemblyName, const char* namespaze, const char* className, const char* methodName);
// Posts "Unable to find method %s in [%s]%s.%s" when missing.
ScriptingMethodHandle RequireScriptingMethod(const char* assemblyName, const char* namespaze, const char* className,
                                             const char* methodName);

// Class-cache callbacks: the fill callbacks run each time the core-library table is filled.
// At most kMaxCallback of each; a full list refuses with "Callback registration failed. Increase kMaxCallback.".
using ScriptingClassCacheCallback = void (*)();
void RegisterScriptingClassCacheCallbacks(ScriptingClassCacheCallback fill, ScriptingClassCacheCallback clear);
void RunScriptingClassCacheFillCallbacks();
void ClearScriptingClassCacheCallbacksForTests();

// Binds the class to its factory; the engine's class registration runs it.
void RegisterMonoClasses();
