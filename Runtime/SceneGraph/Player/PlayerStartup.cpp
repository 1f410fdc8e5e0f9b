/*
 * Brings the player up, loads its first scene and tears everything down again. Startup has two
 * halves: one without graphics, which prepares the managed runtime, file access, classes and
 * global managers, and one with graphics, which builds the message tables and built-in resources
 * and then loads the managers' assets. The second half relies on the class records and manager
 * class IDs that the first one sets up. Both halves print a message and return false on failure.
 * Cleanup quits the scripts first, then destroys objects in passes with the managers near the end,
 * and only after that stops the services those objects relied on.
 */
#include "Runtime/SceneGraph/Player/PlayerStartup.h"

#include <algorithm>
#include <vector>

#include "Platform/Host/MachTime.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Logging/LogOnceMessages.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/CoreServices/Threads/AbsoluteTime.h"
#include "Runtime/CoreServices/Threads/CurrentThread.h"
#include "Runtime/ObjectModel/ClassRecord.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/BatchDelete.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Player/PlayerPause.h"
#include "Runtime/SceneGraph/Player/PlayerScriptingHooks.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/SceneGraph/Scenes/PreloadManager.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Runtime/SceneGraph/Screen/Screenshot.h"

namespace
{
// Objects carrying this bit outlive a scene change. In DestroyAllObjects they are left out of the
// first pass and taken by a later one.
constexpr uint32_t kHideFlagDontSave = 4;
constexpr float kFirstSceneDeltaTime = 0.02f;
constexpr int32_t kAfterLoadingDelayedCalls = 16;

// Set by InitializeEngineGraphics and cleared by CleanupEngineGraphics. A repeated call of either
// does nothing, while initialising after a cleanup runs in full again.
bool gEngineGraphicsInitialized = false;

// The position in this table is the language index, so inserting or reordering entries changes
// what every later index means. Index 10 is "en" and the last one, 39, is "vi".
const char* const kSystemLanguageCodes[] = {
    "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi",
    "fr", "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "no", "pl",
    "pt", "ro", "ru", "hr", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi",
};

// Changes only A to Z, whatever the locale; bytes of multi-byte characters pass through untouched.
std::string AsciiLowerCase(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return text;
}

// One class stands for the whole table: once GameObject has a record, InitializeEngineNoGraphics
// skips registration.
bool ClassesAreRegistered()
{
    return Object::FindClassRecord(GameObject::kClassID) != nullptr;
}

void ResolveBuiltinResourcePaths(const std::string& bundleFolder)
{
    PersistentManager& manager = GetPersistentManager();
    manager.SetPathRemap("library/orvex default resources",
                         AppendPathComponent(bundleFolder, "Data/orvex default resources"));
    // Only the key is lower-cased: "resources/orvex_builtin_extra" leads to
    // "Resources/orvex_builtin_extra", which keeps its capital for file systems that tell case
    // apart.
    manager.SetPathRemap(AsciiLowerCase("Resources/orvex_builtin_extra"), "Resources/orvex_builtin_extra");
}

// Every manager slot this build has a class for. Asking for the others would only report
// each missing class as stripped from the build.
uint32_t ManagerSlotsWithClasses()
{
    // Bit n stands for slot n, so usable slots 0 and 3 alone would give 9. The class IDs must
    // already have been filled in by InitManagerContextClassIDs, and a 32-bit mask has room for
    // slots 0 to 31.
    uint32_t mask = 0;
    for (int slot = 0; slot < kGlobalManagerCount; ++slot)
    {
        const ClassRecord* record = Object::FindClassRecord(GetManagerContext().managerClassIDs[slot]);
        // A record alone is not enough: an abstract class, or one without a factory, cannot be
        // instantiated from the file.
        if (record != nullptr && record->factory != nullptr && !record->isAbstract)
            mask |= 1u << slot;
    }
    return mask;
}

bool IsGameManagerObject(const Object& object)
{
    return Object::IsDerivedFrom(object.GetClassID(), GameManager::kClassID);
}

// Each pass looks the instance IDs up again: deleting one object may take others with it.
template <class Predicate>
void DeleteObjectsWhere(Predicate shouldDelete)
{
    // The list is a snapshot, so objects created during the pass are left for a later one. The
    // predicate runs just before each deletion and therefore sees the effects of the earlier ones.
    std::vector<int> instanceIDs;
    Object::FindAllInstanceIDsOfType(Object::kClassID, instanceIDs, true);
    for (int instanceID : instanceIDs)
    {
        Object* object = Object::IDToPointer(instanceID);
        if (object != nullptr && shouldDelete(*object))
            DeleteObject(object);
    }
}

// Works like DeleteObjectsWhere but on game objects only, and through DestroyObjectImmediate,
// which takes a whole subtree. Children that went with their parent are then found as null and
// skipped.
template <class Predicate>
void DestroyGameObjectsWhere(Predicate shouldDestroy)
{
    std::vector<int> instanceIDs;
    Object::FindAllInstanceIDsOfType(GameObject::kClassID, instanceIDs, true);
    for (int instanceID : instanceIDs)
    {
        Object* object = Object::IDToPointer(instanceID);
        if (object != nullptr && shouldDestroy(*object))
            DestroyObjectImmediate(object, false);
    }
}

// True for game objects that neither belong to a file nor carry the don't-save flag. Prefabs
// loaded from files are persistent and so do not count.
bool IsSceneGameObject(const Object& object)
{
    return !object.IsPersistent() && (object.GetHideFlags() & kHideFlagDontSave) == 0;
}

// The cast is unchecked, so callers must pass a game object. One without a transform counts as a
// root; otherwise the root passes would leave it out.
bool IsRootGameObject(Object& object)
{
    Transform* transform = GetTransformOf(static_cast<GameObject&>(object));
    return transform == nullptr || transform->GetParent() == nullptr;
}

// The path of the build's scene at that index; empty for a build that lists no such scene, whose
// level file is still tried.
std::string ScenePathAt(int buildIndex)
{
    // With three scenes listed, indices 0 to 2 return their paths and 3 returns an empty string.
    BuildSettings* buildSettings = FindBuildSettings();
    if (buildSettings == nullptr || buildIndex >= buildSettings->GetSceneCount())
        return std::string();
    return buildSettings->GetScenePath(buildIndex);
}

void ReleaseManagersFromContext()
{
    PersistentManager* persistentManager = GetPersistentManagerPtr();
    // Goes from the highest slot down and stops before slot 0. The player settings there stay
    // reachable while the other managers are destroyed, and go in the last pass of
    // DestroyAllObjects.
    for (int slot = kManagerCount - 1; slot >= 1; --slot)
    {
        Object* manager = GetManagerFromContext(slot);
        if (manager == nullptr)
            continue;
        if (persistentManager != nullptr)
            persistentManager->MakeObjectUnpersistent(manager->GetInstanceID(), 0);
        DeleteObject(manager);
        // Emptied after the deletion, so no later lookup through the context returns a freed
        // manager.
        SetManagerInContext(slot, nullptr);
    }
}
}  // namespace

// A false return undoes nothing: the runtime, the persistent manager and the engine services
// started so far stay up.
bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& bundleFolder)
{
    // The managed runtime runs before any manager loads: the scripting manager's load opens its assemblies.
    if (auto startRuntime = GetPlayerScriptingHooks().startRuntime)
        startRuntime(dataFolder);
    // Later loads name their files without a folder, such as "globalgamemanagers" and "level0".
    // dataFolder is still joined into full paths below, so it should be absolute.
    FileSystem::SetCurrentDirectory(dataFolder.c_str());
    CreatePersistentManager();
    ResolveBuiltinResourcePaths(bundleFolder);
    InitializeEngineNoGraphics();
    if (FileSystem* fileSystem = GetFileSystem())
        fileSystem->MountPlayerDataArchive(dataFolder.c_str(), AppendPathComponent(dataFolder, "data.orvex3d").c_str());

    if (!FileExists(AppendPathComponent(dataFolder, "globalgamemanagers")))
    {
        PrintConsole("No GlobalGameManagers file was found, quitting player!\n");
        return false;
    }
    // An empty string means success; anything else is the text of the error.
    std::string error = LoadGlobalManagers("globalgamemanagers");
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    GetGlobalCallbacks().initializedEngineNoGraphics.Invoke();
    return true;
}

// Class registration, the async read manager and the message handler are skipped when they already
// exist; the other steps run on each call. The calling thread is recorded as the main thread, so
// this must be called from it.
void InitializeEngineNoGraphics()
{
    RememberMainThread();
    CreateBatchDeleteThread();
    if (!ClassesAreRegistered())
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    if (GetAsyncReadManager() == nullptr)
        CreateAsyncReadManager();
    if (!HasMessageHandler())
        CreateMessageHandler();
    CreateScreenManager();
    InitManagerContextClassIDs();
    InitializeModules(GetModuleLifecycleCallbacks());
    // Runs after the modules are initialised, so class initialisers can use them.
    Object::CallInitializeClass();
}

bool PlayerInitEngineGraphics()
{
    InitializeEngineGraphics();
    if (auto startHardwareSurvey = GetPlayerFrameServices().startHardwareSurvey)
        startHardwareSurvey();
    // Comes after InitializeEngineGraphics, so the handler tables and built-in resources exist
    // before the managers' assets are loaded.
    std::string error = LoadGlobalManagerAssets("globalgamemanagers", "globalgamemanagers.assets", ManagerSlotsWithClasses());
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    return true;
}

void InitializeEngineGraphics()
{
    if (gEngineGraphicsInitialized)
        return;
    PrintConsole("Initialize engine version: %s\n", GetEngineVersionText());
    if (!HasGlobalJobScheduler())
        CreateDefaultJobScheduler();
    Object::CallPostInitializeClass();
    GetMessageHandler().BuildHandlerTables();
    GetBuiltinResourceManager().InitializeResources();
    // Set before the callback, so a listener that asks sees graphics as initialised, and one that
    // calls this function again returns at once.
    gEngineGraphicsInitialized = true;
    GetGlobalCallbacks().initializedEngineGraphics.Invoke();
}

bool IsEngineGraphicsInitialized()
{
    return gEngineGraphicsInitialized;
}

void PlayerLoadFirstScene(int buildIndex)
{
    RuntimeSceneManager& sceneManager = GetRuntimeSceneManager();
    // Roots made before the first scene is in belong to an empty scene, which the first load replaces.
    if (sceneManager.GetActiveScene() == nullptr)
        sceneManager.CreateEmptyActiveScene();
    sceneManager.ClearDontDestroyOnLoadList();
    PlayerFrameServices& services = GetPlayerFrameServices();
    if (services.startTimeClock != nullptr)
        services.startTimeClock(kFirstSceneDeltaTime);
    // Index 2 gives the files "level2" and "sharedassets2.assets".
    const std::string index = std::to_string(buildIndex);
    sceneManager.LoadScene(ScenePathAt(buildIndex), "level" + index, "sharedassets" + index + ".assets", buildIndex,
                           kSceneLoadFirstScene);
}

void PlayerCleanup()
{
    SetPlayerPauseStateOnly(kPlayerPaused);
    // Quit handling runs while scene objects, managers and the managed runtime are all still
    // alive.
    HandlePlayerQuit();
    GetGlobalCallbacks().playerCleanup.Invoke();
    if (auto stopHardwareSurvey = GetPlayerFrameServices().stopHardwareSurvey)
        stopHardwareSurvey();
    // Before the teardown: loads already read still integrate, the ones still waiting are abandoned.
    ReleasePreloadManager();
    CleanupEngine();
    // Stopped only after CleanupEngine, because destroying objects may still reach their scripts.
    // The persistent manager also has to outlast that call, as releasing the managers uses it.
    if (auto stopRuntime = GetPlayerScriptingHooks().stopRuntime)
        stopRuntime();
    DestroyPersistentManager();
    DestroyAsyncReadManager();
    // Logging goes last so that the earlier steps can still print.
    CleanupLogging();
}

void CleanupEngine()
{
    // Objects go first, while their classes, their modules and the batch delete thread still
    // exist.
    DestroyAllObjects();
    Object::CleanupAllClasses();
    CleanupModules(GetModuleLifecycleCallbacks());
    CleanupEngineGraphics();
    ShutdownBatchDeleteThread();
    DestroyGlobalJobScheduler();
    WaitForScreenshotSaving();
    DestroyScreenManager();
}

void CleanupEngineGraphics()
{
    // Cleanup may follow a startup that never reached graphics, and then there are no built-in
    // resources to unload.
    if (!gEngineGraphicsInitialized)
        return;
    GetBuiltinResourceManager().UnloadAllResources();
    gEngineGraphicsInitialized = false;
}

void DestroyAllObjects()
{
    GetGlobalCallbacks().cleanupEngineFirstPass.Invoke();
    // Scene objects go first and don't-save ones in the next pass, so the longer-lived helpers are
    // still there while the scene is destroyed.
    DestroyGameObjectsWhere([](Object& object) { return IsSceneGameObject(object); });
    DestroyGameObjectsWhere([](Object& object) { return !object.IsPersistent(); });
    // Loaded prefabs go by whole hierarchies too: deleted one object at a time, a component whose
    // clean-up looks at its game object (a canvas's) could find it already freed.
    DestroyGameObjectsWhere([](Object& object) { return IsRootGameObject(object); });

    // Held until the end of the function; an early return in between would leave the registry
    // locked.
    LockObjectRegistry();
    DeleteObjectsWhere([](Object& object) {
        return !IsGameManagerObject(object) && (object.GetHideFlags() & kHideFlagDontSave) == 0;
    });
    DeleteObjectsWhere([](Object& object) { return !IsGameManagerObject(object); });
    ReleaseManagersFromContext();
    // Takes what the earlier passes held back, such as the player settings and game managers that
    // sit in no slot. Slot 0 is cleared right afterwards because its object is now gone.
    DeleteObjectsWhere([](Object&) { return true; });
    SetManagerInContext(kPlayerSettings, nullptr);
    // Deletions may still be queued on the batch delete thread; they must finish before
    // CleanupEngine shuts it down.
    WaitForBatchDeleteQueue();
    UnlockObjectRegistry();
}

void DestroyPreviousSceneObjects()
{
    const uint64_t start = mach_absolute_time();
    std::vector<int> sceneObjects;
    Object::FindAllInstanceIDsOfType(GameObject::kClassID, sceneObjects, true);
    // The list is fixed before anything is destroyed, so objects created by clean-up code during
    // the unload are not picked up.
    sceneObjects.erase(std::remove_if(sceneObjects.begin(), sceneObjects.end(),
                                      [](int instanceID) {
                                          Object* object = Object::IDToPointer(instanceID);
                                          return object == nullptr || !IsSceneGameObject(*object);
                                      }),
                       sceneObjects.end());
    // Roots first, each with its whole subtree; whatever is left (children a root's destruction
    // refused) afterwards.
    for (int instanceID : sceneObjects)
    {
        Object* object = Object::IDToPointer(instanceID);
        if (object != nullptr && IsRootGameObject(*object))
            DestroyObjectImmediate(object, false);
    }
    for (int instanceID : sceneObjects)
    {
        if (Object* object = Object::IDToPointer(instanceID))
            DestroyObjectImmediate(object, false);
    }
    if (RuntimeSceneManager* sceneManager = FindRuntimeSceneManager())
        sceneManager->ClearLoadedScenes();
    GetGlobalCallbacks().previousScenesUnloaded.Invoke();
    // Nanoseconds to seconds to milliseconds: 2,500,000 ns prints as 2.5 ms.
    const float elapsedMs = float(AbsoluteTimeToNanoseconds(mach_absolute_time() - start)) * 1e-9f * 1000.0f;
    PrintConsole("UnloadTime: %f ms\n", double(elapsedMs));
}

void RunAfterSceneLoadSteps()
{
    GetGlobalCallbacks().sceneObjectsIntegrated.Invoke();
    // A message logged once in the previous scene may be logged again in this one.
    ClearLogOnceEntries();
    // Collects once the previous scene's objects are gone and the new ones are integrated. The
    // hooks here are optional, and an unset one is skipped.
    if (auto collectGarbage = GetPlayerScriptingHooks().collectGarbage)
        collectGarbage();
    if (auto delayedCallUpdate = GetPlayerFrameServices().delayedCallUpdate)
        delayedCallUpdate(kAfterLoadingDelayedCalls);
    if (auto applyQualityLevel = GetPlayerFrameServices().applyQualityLevel)
        applyQualityLevel();
}

int32_t GetRuntimePlatform()
{
    return 8;
}

// An index outside the table, such as -1 or 40, gives an empty string rather than null, so callers
// can use the result directly.
const char* GetSystemLanguageCode(int32_t languageIndex)
{
    const int32_t count = int32_t(sizeof(kSystemLanguageCodes) / sizeof(kSystemLanguageCodes[0]));
    return languageIndex >= 0 && languageIndex < count ? kSystemLanguageCodes[languageIndex] : "";
}

const char* GetEngineVersionText()
{
    return "1.0.0";
}
