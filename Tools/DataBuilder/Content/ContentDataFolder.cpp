#include "Tools/DataBuilder/Content/ContentDataFolder.h"

#include "Runtime/ParticleSystems/ParticleSystemClasses.h"
#include "Runtime/PhysicsIntegration/PhysicsClasses.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DClasses.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"
#include "Tools/DataBuilder/Content/ContentBuilder.h"
#include "Tools/DataBuilder/Content/ScriptComponentRecord.h"
#include "Tools/DataBuilder/PlayerDataFolder.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
constexpr char kSharedAssetsFile[] = "sharedassets0.assets";
constexpr int kStagingAttempts = 10;
// The content's shaders are OpenGL ES 3 programs: the player picks ES 3 and falls back to
// ES 2 only where ES 3 is missing (where those shaders then fall back to the error shader).
const std::vector<int32_t> kContentGraphicsAPIs = {kGfxRendererOpenGLES3x, kGfxRendererOpenGLES20};

bool ReadDescription(const std::string& contentFolder, ContentDescription& description, std::string& error)
{
    const std::string path = AppendPathComponent(contentFolder, kContentFirstScene);
    std::string text;
    if (!FileExists(path) || !ReadStringFromFile(text, path))
    {
        error = path + ": the scene description is missing or cannot be read";
        return false;
    }
    return ParseContentDescription(text, path, description, error);
}

bool WriteFolder(const ContentBuilder& builder, const std::string& folder)
{
    SerializedFileBuilder sharedAssets;
    builder.WriteAssets(sharedAssets);
    SerializedFileBuilder level;
    builder.WriteScene(level, kSharedAssetsFile, kManagerAssetsFile, kFirstScriptPathID);
    return WritePlayerManagerFiles(folder, builder.GetScriptClasses(), kContentGraphicsAPIs, builder.GetLibraryScripts()) &&
           sharedAssets.WriteFile(AppendPathComponent(folder, kSharedAssetsFile)) &&
           level.WriteFile(AppendPathComponent(folder, "level0")) && builder.WriteSoundResource(folder) &&
           WriteBuiltinResourceFile(AppendPathComponent(folder, kBuiltinResourceFileName),
                                    [&builder](SerializedFileBuilder& file) { builder.WriteBuiltinAssets(file); });
}

// Moves the complete staging folder into the place of `folder`, replacing an older one.
bool CommitStagingFolder(const std::string& staging, const std::string& folder)
{
    const std::string old = folder + ".old";
    DeletePathIfExists(old, true);
    if (IsDirectoryCreated(folder) && !MovePath(folder, old))
        return false;
    if (!MovePath(staging, folder))
    {
        MovePath(old, folder);
        return false;
    }
    DeletePathIfExists(old, true);
    return true;
}
}  // namespace

void StartContentBuilderClasses()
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
    InitializeRegisteredClasses();
}

void StopContentBuilderClasses()
{
    // Class clean-up forgets the renderers' hidden identity transform; it is freed here.
    if (Transform* identity = Renderer::GetIdentityTransform())
        DestroyObjectImmediate(identity->GetGameObject(), true);
    Object::CleanupAllClasses();
}

bool WriteContentDataFolder(const std::string& contentFolder, const std::string& folder, std::string& error)
{
    return WriteContentDataFolder(contentFolder, "", folder, error);
}

bool WriteContentDataFolder(const std::string& contentFolder, const std::string& generatedFolder,
                            const std::string& folder, std::string& error)
{
    if (!generatedFolder.empty() && !IsDirectoryCreated(generatedFolder))
    {
        error = generatedFolder + ": the generated folder is missing";
        return false;
    }
    ContentDescription description;
    if (!ReadDescription(contentFolder, description, error))
        return false;
    ContentBuilder builder(contentFolder, description);
    builder.SetGeneratedFolder(generatedFolder);
    if (!builder.Build())
    {
        error = builder.GetError();
        return false;
    }
    const std::string parent = GetParentPath(folder);
    if (!parent.empty() && !CreateDirectoryRecursive(parent))
    {
        error = folder + ": its parent folder cannot be created";
        return false;
    }
    const std::string staging = CreateUniqueTemporaryDirectory(folder + ".partial-", kStagingAttempts);
    if (staging.empty())
    {
        error = folder + ": no staging folder can be made beside it";
        return false;
    }
    if (!WriteFolder(builder, staging) || !CommitStagingFolder(staging, folder))
    {
        DeletePathIfExists(staging, true);
        error = folder + ": the data folder cannot be written";
        return false;
    }
    return true;
}
