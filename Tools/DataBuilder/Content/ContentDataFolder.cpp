/*
 * Builds the scenes of a content folder in memory and writes them out as a player data folder.
 * WriteContentDataFolder reads the build list, runs one ContentBuilder per scene, and touches the
 * output location only after all of them succeed. WriteFolder then fills a staging folder from
 * those builders, and CommitStagingFolder swaps it in for the old folder. The start and stop
 * functions bracket this work: they set up and tear down the engine classes and the managed
 * runtime.
 */
#include "Tools/DataBuilder/Content/ContentDataFolder.h"

#include "Runtime/ParticleSystems/ParticleSystemClasses.h"
#include "Runtime/PhysicsIntegration/PhysicsClasses.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DClasses.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"
#include "Tools/DataBuilder/Content/ContentBuilder.h"
#include "Tools/DataBuilder/Content/ContentProject.h"
#include "Tools/DataBuilder/Content/ScriptComponentRecord.h"
#include "Tools/DataBuilder/PlayerDataFolder.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
// Upper limit passed to the search for an unused staging folder name, so that it gives up instead
// of trying forever.
constexpr int kStagingAttempts = 10;

// Needs at least one builder, as the built-in resources come from the first. A false return can
// leave files behind in folder; the caller deletes it.
bool WriteFolder(const ContentProject& project, const std::vector<std::unique_ptr<ContentBuilder>>& builders, const std::string& folder)
{
    if (!WriteContentManagers(project, folder))
        return false;
    // One file collects the resources of every scene, so it lives outside the loop and is written
    // after it.
    SerializedFileBuilder resources;
    for (size_t i = 0; i < builders.size(); ++i)
    {
        const ContentBuilder& builder = *builders[i];
        const std::string sharedAssetsName = FormatString("sharedassets%d.assets", int(i));
        SerializedFileBuilder sharedAssets;
        builder.WriteAssets(sharedAssets);
        SerializedFileBuilder level;
        // The scene gets the name of its own shared assets file, so the same index must be used
        // for both: scene 2 is "level2" and refers to "sharedassets2.assets".
        builder.WriteScene(level, sharedAssetsName, kManagerAssetsFile, kFirstScriptPathID);
        if (!sharedAssets.WriteFile(AppendPathComponent(folder, sharedAssetsName)) ||
            !level.WriteFile(AppendPathComponent(folder, FormatString("level%d", int(i)))) || !builder.WriteSoundResource(folder))
            return false;
        builder.WriteResources(resources);
    }
    // Without resource objects the file is left out altogether, not written empty.
    if (project.HasResourceObjects() && !resources.WriteFile(AppendPathComponent(folder, kContentResourcesFile)))
        return false;
    // The first scene's builder holds the built-in resources every scene refers to.
    const ContentBuilder& first = *builders.front();
    return WriteBuiltinResourceFile(AppendPathComponent(folder, kBuiltinResourceFileName),
                                    [&first](SerializedFileBuilder& file) { first.WriteBuiltinAssets(file); });
}

// Moves the complete staging folder into the place of `folder`, replacing an older one.
bool CommitStagingFolder(const std::string& staging, const std::string& folder)
{
    // For a folder "Out/Data" the previous version is parked as "Out/Data.old" until the new one
    // is in place.
    const std::string old = folder + ".old";
    // A leftover from an earlier run would be in the way of the move below.
    DeletePathIfExists(old, true);
    // With no existing folder there is nothing to park. If parking fails, the existing folder has
    // not been replaced and the staging folder is left to the caller.
    if (IsDirectoryCreated(folder) && !MovePath(folder, old))
        return false;
    if (!MovePath(staging, folder))
    {
        // Puts the parked version back, so that a failed swap does not cost the user the earlier
        // data folder.
        MovePath(old, folder);
        return false;
    }
    DeletePathIfExists(old, true);
    return true;
}
}  // namespace

// Registration has to come before InitializeRegisteredClasses, which works on what is registered
// by then; scripting starts last, on top of initialised classes.
void StartContentBuilderClasses(const ContentExtraAssembly* extra)
{
    RegisterRenderingClasses();
    RegisterPhysicsClasses();
    RegisterPhysics2DClasses();
    RegisterAudioClasses();
    RegisterParticleSystemClasses();
    RegisterMonoScriptClasses();
    RegisterTextClasses();
    RegisterCanvasClasses();
    RegisterScriptComponentRecord();
    RegisterNativeClass<MonoManager>(nullptr, nullptr, nullptr);
    InitializeRegisteredClasses();
    StartContentScripting(extra);
}

// Undoes the start in reverse: scripting first, classes last. The identity transform must be
// fetched and destroyed before the clean-up, as the pointer to it is gone afterwards.
void StopContentBuilderClasses()
{
    StopContentScripting();
    // Class clean-up forgets the renderers' hidden identity transform; it is freed here.
    if (Transform* identity = Renderer::GetIdentityTransform())
        DestroyObjectImmediate(identity->GetGameObject(), true);
    Object::CleanupAllClasses();
}

// An empty generated folder skips the check for its existence.
bool WriteContentDataFolder(const std::string& contentFolder, const std::string& folder, std::string& error)
{
    return WriteContentDataFolder(contentFolder, "", folder, error);
}

// Faults are found in order of cost: missing input, build list, scenes, and then the output
// location.
bool WriteContentDataFolder(const std::string& contentFolder, const std::string& generatedFolder,
                            const std::string& folder, std::string& error)
{
    if (!generatedFolder.empty() && !IsDirectoryCreated(generatedFolder))
    {
        error = generatedFolder + ": the generated folder is missing";
        return false;
    }
    ContentProject project(contentFolder);
    std::vector<ContentDescription> scenes;
    if (!ReadContentBuildList(project, scenes, error))
        return false;
    // Every builder is kept until the end because WriteFolder needs all of them together.
    std::vector<std::unique_ptr<ContentBuilder>> builders;
    for (size_t i = 0; i < scenes.size(); ++i)
    {
        builders.push_back(std::make_unique<ContentBuilder>(project, scenes[i], int(i)));
        builders.back()->SetGeneratedFolder(generatedFolder);
        // True for a later entry with the same path as entry 0. In a list A, B, A the third
        // builder gets true; in A, B, B none does.
        builders.back()->SetRepeatsFirstScene(i > 0 && scenes[i].path == scenes[0].path);
        // The setters above come first, so the build already sees their values. The first scene
        // that fails ends the run, and its message is passed on unchanged.
        if (!builders.back()->Build())
        {
            error = builders.back()->GetError();
            return false;
        }
    }
    const std::string parent = GetParentPath(folder);
    // A bare folder name has no parent part, and then there is nothing to create.
    if (!parent.empty() && !CreateDirectoryRecursive(parent))
    {
        error = folder + ": its parent folder cannot be created";
        return false;
    }
    // The staging folder shares the parent of the target, so putting it in place is a move between
    // neighbours and not a copy from elsewhere.
    const std::string staging = CreateUniqueTemporaryDirectory(folder + ".partial-", kStagingAttempts);
    if (staging.empty())
    {
        error = folder + ": no staging folder can be made beside it";
        return false;
    }
    // The swap runs only if writing succeeded; after either failure the staging folder is deleted.
    if (!WriteFolder(project, builders, staging) || !CommitStagingFolder(staging, folder))
    {
        DeletePathIfExists(staging, true);
        error = folder + ": the data folder cannot be written";
        return false;
    }
    return true;
}
