/*
 * Connects native classes to their managed counterparts and brings the managed runtime up and
 * down. The runtime is started first; later the manager is read from data, and AfterLoad opens the
 * listed assemblies, caches core classes, builds the class ID tables and installs the log hooks.
 * Class lookups end in a search of the core library, followed by the manager's opened images when
 * a manager is available. The free Find functions answer null or an empty handle for a miss, while
 * the Require functions also post an error, so callers still have to test the result.
 */
#include "Runtime/Mono/ScriptingManager.h"

#include <algorithm>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/CallbackArray.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedLogForwarding.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"

namespace
{
// These names do not steer the lookup in GetClass, which ignores its assembly argument; in the
// Require functions they show up in the error text.
constexpr const char* kCorlib = "mscorlib.dll";
constexpr const char* kEngineAssembly = "OrvexEngine.dll";

// Filled in pairs by RegisterScriptingClassCacheCallbacks, so a fill and its clear sit at the same
// position.
CallbackArray<void()> gFillCallbacks;
CallbackArray<void()> gClearCallbacks;

// Managed message-parameter types, under the pseudo class IDs the message table uses.
constexpr int kCollisionParameterID = 100004;
constexpr int kCollision2DParameterID = 100007;
constexpr int kBooleanParameterID = 100001;
constexpr int kInt32ParameterID = 100000;
constexpr int kSingleParameterID = 100002;
}  // namespace

MonoManager::MonoManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
}

// Takes back the last two steps of AfterLoad, so that the log no longer calls hooks that belong to
// a destroyed manager.
MonoManager::~MonoManager()
{
    SetLogPreprocessHook(nullptr);
    RemoveManagedLogForwarding();
}

// One body serves every transfer type, reading and writing alike, so the order of these calls is
// the order of the data. Moving or inserting a field changes the layout for all of them at once.
template <class TransferFunction>
void MonoManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Scripts, "m_Scripts");
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

ORVEX_IMPLEMENT_OBJECT_CLASS(MonoManager)

void MonoManager::LoadAssemblies()
{
    // Sized to match m_AssemblyNames before anything is opened, so one index addresses both lists.
    m_AssemblyImages.assign(m_AssemblyNames.size(), nullptr);
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        // An empty name keeps its null slot instead of being dropped: the names A, empty, B give
        // the images A, null, B, and B is still found at index 2.
        if (m_AssemblyNames[i].empty())
            continue;
        if (XelcorAssembly* assembly = xelcor_api_domain_assembly_open(nullptr, m_AssemblyNames[i].c_str()))
            m_AssemblyImages[i] = xelcor_api_assembly_get_image(assembly);
    }
}

// The order matters. GetClass searches the images, so they are opened first, and
// RebuildClassIDTables reads the Boolean, Int32 and Single classes from m_Corlib, so that table is
// filled before it. Swapped, those three would be null on a first load and would be left out of
// the index.
void MonoManager::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    LoadAssemblies();
    RegisterUnhandledExceptionCatcher();
    FillCorlibClasses();
    RebuildClassIDTables();
    SetLogPreprocessHook(&ExtractStackTraceForLog);
    InstallManagedLogForwarding();
}

void MonoManager::RegisterUnhandledExceptionCatcher()
{
    ScriptingInvocation invocation(kEngineAssembly, "OrvexEngine", "UnhandledExceptionHandler", "RegisterUECatcher");
    // Calling through an empty method would jump to nothing; a build without the engine
    // assembly simply has no catcher.
    if (!invocation.method.IsEmpty())
        invocation.Invoke();
}

void MonoManager::FillCorlibClasses()
{
    // These run before the table below is reset, so a callback that reads m_Corlib sees the values
    // of the previous fill, or nulls on the first one.
    RunScriptingClassCacheFillCallbacks();
    CorlibScriptingClasses& c = m_Corlib;
    c = CorlibScriptingClasses{};
    // Asked through GetClass, not RequireScriptingClass, so a missing engine class posts no error
    // and just leaves engineImage null.
    ScriptingClassPtr engineObject = GetClass(kEngineAssembly, "OrvexEngine", "Object");
    c.engineImage = engineObject != nullptr ? ScriptingClassGetImage(engineObject) : nullptr;
    // A class missing from here on posts an error and stays null, and the fill continues. These
    // lookups also work while the manager is still loading, because FindScriptingClass searches
    // the core library with or without a manager.
    c.iEnumerator = RequireScriptingClass(kCorlib, "System.Collections", "IEnumerator");
    c.object = RequireScriptingClass(kCorlib, "System", "Object");
    c.string = RequireScriptingClass(kCorlib, "System", "String");
    c.int32 = RequireScriptingClass(kCorlib, "System", "Int32");
    c.single = RequireScriptingClass(kCorlib, "System", "Single");
    c.doubleClass = RequireScriptingClass(kCorlib, "System", "Double");
    c.byteClass = RequireScriptingClass(kCorlib, "System", "Byte");
    c.charClass = RequireScriptingClass(kCorlib, "System", "Char");
    c.intPtr = RequireScriptingClass(kCorlib, "System", "IntPtr");
    c.uInt16 = RequireScriptingClass(kCorlib, "System", "UInt16");
    c.uInt32 = RequireScriptingClass(kCorlib, "System", "UInt32");
    c.int16 = RequireScriptingClass(kCorlib, "System", "Int16");
    c.int64 = RequireScriptingClass(kCorlib, "System", "Int64");
    c.boolean = RequireScriptingClass(kCorlib, "System", "Boolean");
    c.multicastDelegate = RequireScriptingClass(kCorlib, "System", "MulticastDelegate");
    c.hashtable = RequireScriptingClass(kCorlib, "System.Collections", "Hashtable");
    c.arrayList = RequireScriptingClass(kCorlib, "System.Collections", "ArrayList");
    c.iList = RequireScriptingClass(kCorlib, "System.Collections", "IList");
    c.iDictionary = RequireScriptingClass(kCorlib, "System.Collections", "IDictionary");
    c.dateTime = RequireScriptingClass(kCorlib, "System", "DateTime");
    c.iEnumeratorMoveNext = RequireScriptingMethod(kCorlib, "System.Collections", "IEnumerator", "MoveNext");
    c.iEnumeratorGetCurrent = RequireScriptingMethod(kCorlib, "System.Collections", "IEnumerator", "get_Current");
    c.iDisposableDispose = RequireScriptingMethod(kCorlib, "System", "IDisposable", "Dispose");
    c.enumClass = RequireScriptingClass(kCorlib, "System", "Enum");
    // The array class is built from the element class, so it has to come after c.single and is
    // null when that is.
    c.floatSingleArray = c.single != nullptr ? ScriptingArrayClassGet(c.single, 1) : nullptr;
}

namespace
{
// Tries the namespaces in order and takes the first hit: a name present in both OrvexEngine and
// OrvexEngine.Audio resolves to the OrvexEngine class. Null when none has it.
ScriptingClassPtr FindClassNamedLikeNative(const MonoManager& manager, const char* name)
{
    static const char* const kNamespaces[] = {"OrvexEngine", "OrvexEngine.Audio", "OrvexEngine.Experimental.Director"};
    for (const char* namespaze : kNamespaces)
    {
        if (ScriptingClassPtr klass = manager.GetClass(kEngineAssembly, namespaze, name))
            return klass;
    }
    return nullptr;
}
}  // namespace

// Builds two tables that are not mirror images. m_ClassIDToClass answers for a class without its
// own wrapper with that of its nearest base, while m_ClassIndex, used for the way back, holds
// exact matches only.
void MonoManager::RebuildClassIDTables()
{
    std::vector<int> classIDs;
    Object::CollectDerivedClassIDs(0, classIDs, false);
    // The table is indexed by class ID directly, so it needs one slot more than the highest ID: a
    // highest ID of 116 gives 117 slots, 0 to 116. With no classes a single null slot remains.
    const int highest = classIDs.empty() ? 0 : *std::max_element(classIDs.begin(), classIDs.end());
    m_ClassIDToClass.assign(size_t(highest) + 1, nullptr);
    m_ClassIndex.clear();

    // Asked of this manager itself: while it loads it is not yet the one FindMonoManager finds.
    ScriptingClassPtr engineObject = GetClass(kEngineAssembly, "OrvexEngine", "Object");
    // A matching name is not enough: the managed class must also derive from the engine's Object,
    // which keeps out an unrelated class that shares a native name. Without the engine's Object
    // every ID answers null.
    auto directClassOf = [&](int classID) -> ScriptingClassPtr {
        const char* name = Object::ClassIDToName(classID);
        if (name == nullptr || engineObject == nullptr)
            return nullptr;
        ScriptingClassPtr klass = FindClassNamedLikeNative(*this, name);
        return klass != nullptr && ScriptingClassIsSubclassOf(klass, engineObject) ? klass : nullptr;
    };
    for (int classID : classIDs)
    {
        // Only a direct match enters the reverse index. If inherited wrappers were added too, one
        // managed class would stand for several IDs and the lookup could return a derived one.
        ScriptingClassPtr direct = directClassOf(classID);
        if (direct != nullptr)
            m_ClassIndex.emplace_back(direct, classID);
        ScriptingClassPtr klass = direct;
        // Climbs the native bases until one has a wrapper. If class 50 has none and its base 20
        // does, slot 50 gets the wrapper of 20. The climb ends at ID 0 or below without trying it,
        // and the slot then stays null.
        for (int base = Object::GetSuperClassID(classID); klass == nullptr && base > 0; base = Object::GetSuperClassID(base))
            klass = directClassOf(base);
        m_ClassIDToClass[size_t(classID)] = klass;
    }

    // Added without the check for the engine's Object, which Boolean, Int32 and Single could not
    // pass. They go into the reverse index only, so Boolean maps to 100001 here without getting a
    // slot in m_ClassIDToClass.
    const std::pair<ScriptingClassPtr, int> parameterClasses[] = {
        {FindClassNamedLikeNative(*this, "Collision"), kCollisionParameterID},
        {FindClassNamedLikeNative(*this, "Collision2D"), kCollision2DParameterID},
        {m_Corlib.boolean, kBooleanParameterID},
        {m_Corlib.int32, kInt32ParameterID},
        {m_Corlib.single, kSingleParameterID},
    };
    for (const auto& entry : parameterClasses)
    {
        if (entry.first != nullptr)
            m_ClassIndex.push_back(entry);
    }
    // Sorted by class pointer for the binary search in GetClassIDForScriptingClass. std::less is
    // used because plain < on unrelated pointers has no guaranteed order. The sort is stable and
    // the erase below keeps the first of equal classes, so a native ID wins over a parameter ID
    // added later.
    std::stable_sort(m_ClassIndex.begin(), m_ClassIndex.end(),
                     [](const auto& a, const auto& b) { return std::less<ScriptingClassPtr>()(a.first, b.first); });
    m_ClassIndex.erase(std::unique(m_ClassIndex.begin(), m_ClassIndex.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; }),
                       m_ClassIndex.end());
}

ScriptingImagePtr MonoManager::GetAssemblyImage(int index) const
{
    return index >= 0 && size_t(index) < m_AssemblyImages.size() ? m_AssemblyImages[size_t(index)] : nullptr;
}

// Expects a real image: null would match the first slot whose assembly was not opened. Answers -1
// for an image that is not in the list.
int MonoManager::GetAssemblyIndex(ScriptingImagePtr image) const
{
    for (size_t i = 0; i < m_AssemblyImages.size(); ++i)
    {
        if (m_AssemblyImages[i] == image)
            return int(i);
    }
    return -1;
}

// The first hit wins, so a core library class hides one with the same namespace and name in a game
// assembly, and an earlier assembly hides a later one.
ScriptingClassPtr MonoManager::GetClass(const char*, const char* namespaze, const char* name) const
{
    if (ScriptingClassPtr klass = ScriptingClassFromName(ScriptingGetCorlibImage(), namespaze, name))
        return klass;
    for (ScriptingImagePtr image : m_AssemblyImages)
    {
        // Slots of empty names and of assemblies that could not be opened are null and are passed
        // over.
        if (image == nullptr)
            continue;
        if (ScriptingClassPtr klass = ScriptingClassFromName(image, namespaze, name))
            return klass;
    }
    return nullptr;
}

ScriptingClassPtr MonoManager::GetScriptingClassForClassID(int classID) const
{
    // Class IDs can come from data files: anything outside the table answers null.
    if (classID < 0 || size_t(classID) >= m_ClassIDToClass.size())
        return nullptr;
    return m_ClassIDToClass[size_t(classID)];
}

// Must compare with the same std::less that sorted the index. lower_bound only finds the first
// entry not below the key, hence the equality test. A managed class derived from a wrapper is not
// matched to its base but answers -1, and the parameter classes answer with their pseudo IDs.
int MonoManager::GetClassIDForScriptingClass(ScriptingClassPtr klass) const
{
    auto found = std::lower_bound(m_ClassIndex.begin(), m_ClassIndex.end(), klass,
                                  [](const auto& entry, ScriptingClassPtr key) { return std::less<ScriptingClassPtr>()(entry.first, key); });
    return found != m_ClassIndex.end() && found->first == klass ? found->second : -1;
}

ScriptingObjectPtr MonoManager::NewObjectOfClass(ScriptingClassPtr klass) const
{
    return klass != nullptr ? ScriptingObjectNew(klass) : nullptr;
}

MonoScriptCache* MonoManager::FindScriptCache(uint32_t hash) const
{
    auto found = m_ScriptCaches.find(hash);
    return found != m_ScriptCaches.end() ? found->second : nullptr;
}

// The first cache registered under a hash keeps the entry. A second one with the same hash changes
// nothing and gets false, so its caller knows that the registry does not hold it.
bool MonoManager::RegisterScriptCache(MonoScriptCache* cache)
{
    // The index operator inserts a null entry for a new hash, which the next lines fill through
    // the reference.
    MonoScriptCache*& entry = m_ScriptCaches[cache->nameHash];
    if (entry == nullptr)
        entry = cache;
    return entry == cache;
}

void MonoManager::ReleaseRegisteredScriptCache(uint32_t hash)
{
    auto found = m_ScriptCaches.find(hash);
    if (found == m_ScriptCaches.end() || found->second == nullptr)
        return;
    MonoScriptCache* cache = found->second;
    // A count above 1 means the cache is still used elsewhere, so both it and its entry stay.
    if (cache->referenceCount.load() > 1)
        return;
    // Erased before the release, so the map never holds a pointer to a released cache. The pointer
    // was copied out above because erasing invalidates the iterator.
    m_ScriptCaches.erase(found);
    ReleaseScriptCache(cache);
}

// For callers that know the manager is loaded; FindMonoManager is the one that can answer null.
MonoManager& GetMonoManager()
{
    return *static_cast<MonoManager*>(GetManagerFromContext(kMonoManager));
}

// The class ID is compared before the cast, so an object of another class in the slot gives null
// instead of a wrong pointer.
MonoManager* FindMonoManager()
{
    Object* manager = FindManagerInContext(kMonoManager);
    return manager != nullptr && manager->GetClassID() == MonoManager::kClassID ? static_cast<MonoManager*>(manager) : nullptr;
}

// The policy, command line and folders are set before xelcor_api_init, so they are in place when
// the runtime starts.
bool StartScriptingRuntime(const char* configFolder, const char* dataFolder, int argumentCount, const char* arguments[])
{
    RegisterAllInternalCalls();
    xelcor_api_set_unhandled_exception_policy(0);
    xelcor_api_set_command_line(argumentCount, arguments);
    xelcor_api_set_config_dir(configFolder);
    xelcor_api_set_data_dir(dataFolder);
    xelcor_api_init("XELCOR Root Domain");
    return true;
}

// The log hooks go first: a message logged during shutdown would otherwise reach for managed code
// in a runtime that is being torn down.
void StopScriptingRuntime()
{
    SetLogPreprocessHook(nullptr);
    RemoveManagedLogForwarding();
    xelcor_api_shutdown();
}

// The answer can change as loading proceeds: a game class that gives null early may be found once
// the manager is in its slot, so an early null should not be cached.
ScriptingClassPtr FindScriptingClass(const char* assemblyName, const char* namespaze, const char* name)
{
    if (MonoManager* manager = FindMonoManager())
        return manager->GetClass(assemblyName, namespaze, name);
    // Before the manager loads only the core library is known.
    return ScriptingClassFromName(ScriptingGetCorlibImage(), namespaze, name);
}

ScriptingClassPtr RequireScriptingClass(const char* assemblyName, const char* namespaze, const char* name)
{
    ScriptingClassPtr klass = FindScriptingClass(assemblyName, namespaze, name);
    if (klass == nullptr)
        ErrorString(FormatString("Unable to find type [%s]%s.%s", assemblyName, namespaze, name));
    return klass;
}

// The -1 accepts any parameter count, so the name alone does not choose between overloads. A
// missing class gives an empty handle, just as a missing method does.
ScriptingMethodHandle FindScriptingMethod(const char* assemblyName, const char* namespaze, const char* className, const char* methodName)
{
    ScriptingClassPtr klass = FindScriptingClass(assemblyName, namespaze, className);
    return klass != nullptr ? ScriptingClassFindMethod(klass, methodName, -1) : ScriptingMethodHandle();
}

ScriptingMethodHandle RequireScriptingMethod(const char* assemblyName, const char* namespaze, const char* className,
                                             const char* methodName)
{
    ScriptingMethodHandle method = FindScriptingMethod(assemblyName, namespaze, className, methodName);
    if (method.IsEmpty())
        ErrorString(FormatString("Unable to find method %s in [%s]%s.%s", methodName, assemblyName, namespaze, className));
    return method;
}

void RegisterScriptingClassCacheCallbacks(ScriptingClassCacheCallback fill, ScriptingClassCacheCallback clear)
{
    gFillCallbacks.Register(fill);
    gClearCallbacks.Register(clear);
}

void RunScriptingClassCacheFillCallbacks()
{
    gFillCallbacks.Invoke();
}

// Emptied by count, so callbacks registered by one test do not run in the next.
void ClearScriptingClassCacheCallbacksForTests()
{
    gFillCallbacks.count = 0;
    gClearCallbacks.count = 0;
}

void RegisterMonoClasses()
{
    RegisterNativeClass<MonoManager>(nullptr, nullptr, nullptr);
    RegisterNativeClass<RuntimeInitializeOnLoadManager>(&RuntimeInitializeOnLoadManager::InitializeClass, nullptr,
                                                        &RuntimeInitializeOnLoadManager::CleanupClass);
    RegisterMonoScriptClasses();
    RegisterMonoBehaviourClass();
}
