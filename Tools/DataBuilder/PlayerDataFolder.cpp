/*
 * Writes the data files a player starts from: the global managers, the script assets with their
 * preload list, a first scene, an empty shared assets file and the built-in resources. Objects
 * refer to each other through made-up integer instance IDs, which every builder maps to a file
 * index and path ID of its own. One running script index ties the parts together: it gives a
 * script's reference, its path ID and its place in the preload list, so the loops over scripts
 * must keep the same order, game scripts first.
 */
#include "Tools/DataBuilder/PlayerDataFolder.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"
#include "Tools/DataBuilder/BuiltinShaderPrograms.h"
#include "Tools/DataBuilder/DeferredShaderSources.h"
#include "Tools/DataBuilder/PlayerScriptScene.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "Tools/DataBuilder/StoredPhysics2DObjects.h"
#include "Tools/DataBuilder/StoredAudio.h"
#include "Tools/DataBuilder/StoredConnectSettings.h"
#include "Tools/DataBuilder/StoredGraphicsSettings.h"
#include "Tools/DataBuilder/StoredNetworkManager.h"
#include "Tools/DataBuilder/StoredSceneObjects.h"
#include "Tools/DataBuilder/StoredStartupMethods.h"

namespace
{
constexpr int kPreloadDataClassIDForBuilder = 150;

// A manager whose class stores no fields yet.
struct EmptyStoredManager
{
    // Transfers nothing, so a slot without stored fields still gets an object at its path ID.
    template <class TransferFunction>
    void Transfer(TransferFunction&)
    {
    }
};

// The build settings as far as the player reads them at start-up: the scene list, whose first
// entry is the scene of "level0". The type tree lets every field not stored keep its default.
struct StoredBuildSettings
{
    // WritePlayerManagerFiles initialises this struct by position, the scenes and then the
    // graphics APIs, so these two fields must stay first and in this order.
    std::vector<std::string> scenes;
    std::vector<int32_t> m_GraphicsAPIs;
    bool usesOnMouseEvents = true;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(scenes, "scenes");
        transfer.Transfer(m_GraphicsAPIs, "m_GraphicsAPIs");
        transfer.Transfer(usesOnMouseEvents, "usesOnMouseEvents");
        // The bool before this takes a single byte, so the data is padded after it.
        transfer.Align();
    }
};

// The scripting manager as far as the player reads it: the build's script assets and the
// managed assemblies to open, the engine's own first, then the analytics client's, then the game's.
struct StoredMonoManager
{
    // A set, as the scripting manager reads it (a stored vector would not be read as one).
    std::set<PPtr<StoredMonoScriptClass>> m_Scripts;
    // The game's assembly must stay last: AddLibraryAssemblies takes the last entry as the point
    // to insert before.
    std::vector<std::string> m_AssemblyNames{"OrvexEngine.dll", kAnalyticsAssembly, kPlayerScriptAssembly};

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Scripts, "m_Scripts");
        transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
    }
};

// The shaders scripts find by name: the UI's default shader, which the canvas's default
// material is made with, from the built-in resources.
struct StoredScriptMapper
{
    std::map<PPtr<StoredShaderClass>, std::string> m_ObjectToName;

    // The stored type name, which differs from the name of the struct.
    static const char* GetTypeString() { return "NameToObjectMap"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ObjectToName, "m_ObjectToName");
    }
};

struct StoredScriptMapperManager
{
    StoredScriptMapper m_Shaders;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Shaders, "m_Shaders");
    }
};

// References to the script assets, one made-up instance ID per script from here on.
constexpr int kScriptReferenceBase = 1;
// The made-up instance IDs of the deferred paths' built-in shaders, well past the scripts'.
constexpr int kDeferredShadingReference = 1 << 20;
// The fixed references run from 1048576 to 1048578 and script i uses 1 + i, so the two ranges stay
// apart as long as there are fewer than 1048576 scripts.
constexpr int kPrePassLightingReference = kDeferredShadingReference + 1;
constexpr int kUIDefaultShaderReference = kDeferredShadingReference + 2;
constexpr const char kUIDefaultShaderResource[] = "UI-Default.shader";

// Gives 0 for a name that is not among the built-in shader sources, so the name has to match an
// entry's resourceName exactly, case included.
int64_t BuiltinShaderLocalID(const char* resourceName)
{
    for (const BuiltinShaderSource& source : GetBuiltinShaderSources())
        if (std::strcmp(source.resourceName, resourceName) == 0)
            return source.localFileID;
    return 0;
}
// The built-in resource file as the player finds it.
constexpr const char kBuiltinResourcePath[] = "Library/orvex default resources";

// The stored form of the preload data: its name and the assets to load with the managers.
struct StoredPreloadData
{
    std::string m_Name;
    std::vector<PPtr<Object>> m_Assets;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Assets, "m_Assets");
    }
};

// Answers -1 for a name the class table does not hold; WritePlayerManagerFiles then leaves that
// manager slot out.
int FindClassIDInTable(const char* name)
{
    const ClassTableEntry* table = GetClassTable();
    for (size_t i = 0; i < GetClassTableSize(); ++i)
    {
        if (std::strcmp(table[i].name, name) == 0)
            return table[i].classID;
    }
    return -1;
}
}  // namespace

namespace
{
// The same class ID that AddPlayerScriptAsset uses, since library scripts and game scripts are
// stored as the same kind of object.
constexpr int kLibraryMonoScriptClassID = 115;

// The libraries' assemblies open after the engine's and the analytics client's, before the game's.
void AddLibraryAssemblies(StoredMonoManager& monoManager, const std::vector<std::string>& assemblies)
{
    // Points at the game's assembly, which is the last entry, and is kept on it through the loop.
    auto game = monoManager.m_AssemblyNames.end() - 1;
    for (const std::string& assembly : assemblies)
    {
        // The search covers the whole list, so a name given twice, or one that is there from the
        // start, is opened once and keeps its first position.
        if (std::find(monoManager.m_AssemblyNames.begin(), monoManager.m_AssemblyNames.end(), assembly) !=
            monoManager.m_AssemblyNames.end())
            continue;
        // insert invalidates the old iterator and returns the new entry, so one past it is the
        // game's assembly again. This keeps the given order: adding A, B, A to engine, analytics,
        // game results in engine, analytics, A, B, game.
        game = monoManager.m_AssemblyNames.insert(game, assembly) + 1;
    }
}

// The counterpart of AddPlayerScriptAsset for a class that brings its own namespace and assembly.
void AddLibraryScriptAsset(SerializedFileBuilder& file, int64_t pathID, const PlayerLibraryScript& library)
{
    StoredMonoScript script;
    script.m_Name = library.className;
    script.m_ClassName = library.className;
    script.m_Namespace = library.namespaceName;
    script.m_AssemblyName = library.assemblyName;
    file.AddValue(pathID, kLibraryMonoScriptClassID, script, "MonoScript");
}
}  // namespace

// The scene list, the extra assemblies and the writeManager callback keep the defaults of
// PlayerManagerFiles, so every manager written here is a default one.
bool WritePlayerManagerFiles(const std::string& folder, const std::vector<std::string>& scriptClasses,
                             const std::vector<int32_t>& graphicsAPIs, const std::vector<PlayerLibraryScript>& libraryScripts)
{
    PlayerManagerFiles files;
    files.scriptClasses = scriptClasses;
    files.graphicsAPIs = graphicsAPIs;
    files.libraryScripts = libraryScripts;
    return WritePlayerManagerFiles(folder, files);
}

bool WritePlayerManagerFiles(const std::string& folder, const PlayerManagerFiles& files)
{
    const std::vector<std::string>& scriptClasses = files.scriptClasses;
    const std::vector<PlayerLibraryScript>& libraryScripts = files.libraryScripts;
    // Game and library scripts share one index range: with 2 game scripts, library script 0 has
    // index 2.
    const size_t scriptCount = scriptClasses.size() + libraryScripts.size();
    SerializedFileBuilder managers;
    EmptyStoredManager empty;
    StoredBuildSettings buildSettings{files.scenes, files.graphicsAPIs};
    StoredMonoManager monoManager;
    StoredPhysics2DSettings physics2DSettings;
    StoredAudioManager audioManager;
    StoredConnectSettings connectSettings;
    StoredNetworkManager networkManager;
    StoredStartupMethods startupMethods;
    StoredGraphicsSettings graphicsSettings;
    // The returned file index is what MapInstanceID takes to place a reference in another file;
    // index 0 stands for the file being built, as in the second builder below.
    const int managerAssets = managers.AddExternalReference(kManagerAssetsFile);
    const int builtinResources = managers.AddExternalReference(kBuiltinResourcePath);
    managers.MapInstanceID(kDeferredShadingReference, builtinResources, kDeferredShadingLocalID);
    managers.MapInstanceID(kPrePassLightingReference, builtinResources, kPrePassLightingLocalID);
    StoredScriptMapperManager scriptMapper;
    managers.MapInstanceID(kUIDefaultShaderReference, builtinResources, BuiltinShaderLocalID(kUIDefaultShaderResource));
    scriptMapper.m_Shaders.m_ObjectToName[PPtr<StoredShaderClass>(kUIDefaultShaderReference)] = "UI/Default";
    graphicsSettings.m_Deferred.m_Shader = PPtr<StoredShaderClass>(kDeferredShadingReference);
    graphicsSettings.m_LegacyDeferred.m_Shader = PPtr<StoredShaderClass>(kPrePassLightingReference);
    // A copy, so that the assemblies of the library scripts can follow the ones given explicitly.
    // Several scripts of one assembly repeat its name here, and AddLibraryAssemblies drops the
    // repeats.
    std::vector<std::string> assemblies = files.assemblies;
    for (const PlayerLibraryScript& script : libraryScripts)
        assemblies.push_back(script.assemblyName);
    AddLibraryAssemblies(monoManager, assemblies);
    for (size_t i = 0; i < scriptCount; ++i)
    {
        // With 1 game script and 2 library scripts, references 1, 2 and 3 lead to path IDs 2, 3
        // and 4 of the manager assets file. The assets added to that file below must land on the
        // same path IDs.
        managers.MapInstanceID(kScriptReferenceBase + int(i), managerAssets, kFirstScriptPathID + int64_t(i));
        monoManager.m_Scripts.insert(PPtr<StoredMonoScriptClass>(kScriptReferenceBase + int(i)));
    }
    // The manager of a slot always sits at path ID slot + 1. A slot whose class is unknown leaves
    // a gap and does not shift the ones after it.
    for (int slot = 0; slot < kGlobalManagerCount; ++slot)
    {
        const char* className = GetManagerSlotClassName(slot);
        int classID = FindClassIDInTable(className);
        if (classID == -1)
            continue;
        // The callback is asked before the defaults. When it answers true it must have added the
        // object itself, as nothing more is added for the slot; when it answers false the chain
        // below picks the default.
        if (files.writeManager && files.writeManager(managers, slot, slot + 1, classID, className))
            continue;
        if (slot == kBuildSettings)
            managers.AddValue(slot + 1, classID, buildSettings, className);
        else if (slot == kMonoManager)
            managers.AddValue(slot + 1, classID, monoManager, className);
        else if (slot == kPhysics2DSettings)
            managers.AddValue(slot + 1, classID, physics2DSettings, className);
        else if (slot == kAudioManager)
            managers.AddValue(slot + 1, classID, audioManager, className);
        else if (slot == kOrvexConnectSettings)
            managers.AddValue(slot + 1, classID, connectSettings, className);
        else if (slot == kNetworkManager)
            managers.AddValue(slot + 1, classID, networkManager, className);
        else if (slot == kRuntimeInitializeOnLoadManager)
            managers.AddValue(slot + 1, classID, startupMethods, className);
        else if (slot == kGraphicsSettings)
            managers.AddValue(slot + 1, classID, graphicsSettings, className);
        else if (slot == kScriptMapper)
            managers.AddValue(slot + 1, classID, scriptMapper, className);
        else
            managers.AddValue(slot + 1, classID, empty, className);
    }
    // On failure the manager assets file is not written at all.
    if (!managers.WriteFile(AppendPathComponent(folder, "globalgamemanagers")))
        return false;

    SerializedFileBuilder managerAssetsFile;
    StoredPreloadData preloadData;
    for (size_t i = 0; i < scriptCount; ++i)
    {
        // The same references as in the managers file, but here the scripts are in this very file,
        // hence file index 0. Each builder needs its own mapping.
        managerAssetsFile.MapInstanceID(kScriptReferenceBase + int(i), 0, kFirstScriptPathID + int64_t(i));
        preloadData.m_Assets.push_back(PPtr<Object>(kScriptReferenceBase + int(i)));
    }
    // The preload data takes path ID 1, just below kFirstScriptPathID, so the scripts can follow
    // without a gap.
    managerAssetsFile.AddValue(1, kPreloadDataClassIDForBuilder, preloadData, "PreloadData");
    for (size_t i = 0; i < scriptClasses.size(); ++i)
        AddPlayerScriptAsset(managerAssetsFile, kFirstScriptPathID + int64_t(i), scriptClasses[i]);
    // Library scripts continue after the last game script, which matches the index range used for
    // the references above.
    for (size_t i = 0; i < libraryScripts.size(); ++i)
        AddLibraryScriptAsset(managerAssetsFile, kFirstScriptPathID + int64_t(scriptClasses.size() + i), libraryScripts[i]);
    return managerAssetsFile.WriteFile(AppendPathComponent(folder, kManagerAssetsFile));
}

bool WritePlayerDataFolder(const std::string& folder)
{
    if (!WritePlayerManagerFiles(folder, {kPlayerScriptClass}))
        return false;
    SerializedFileBuilder firstScene;
    // The scene's objects point at the first script asset of the manager assets file, which is the
    // only script the call above stores.
    AddPlayerScriptedGameObjects(firstScene, firstScene.AddExternalReference(kManagerAssetsFile), kFirstScriptPathID);
    SerializedFileBuilder sharedAssets;
    // Stops at the first file that fails; the files written before it stay in the folder. The
    // shared assets builder gets no objects, so its file is written empty.
    return firstScene.WriteFile(AppendPathComponent(folder, "level0")) &&
           sharedAssets.WriteFile(AppendPathComponent(folder, "sharedassets0.assets")) &&
           WriteBuiltinResourceFile(AppendPathComponent(folder, kBuiltinResourceFileName));
}
