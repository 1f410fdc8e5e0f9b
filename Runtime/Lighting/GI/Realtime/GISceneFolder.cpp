/*
 * Builds the path of a scene's GI folder from the scene's file path, or from its build list path
 * when it has a valid build index.
 */
#include "Runtime/Lighting/GI/Realtime/GISceneFolder.h"

#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"
#include "Runtime/SceneGraph/Scenes/RuntimeScene.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"

std::string GetSceneGIFolder(int32_t sceneHandle)
{
    const RuntimeScene* scene = GetRuntimeSceneManager().FindSceneByHandle(sceneHandle);
    if (scene == nullptr)
        return std::string();
    std::string path = scene->GetPath();
    const int32_t buildIndex = scene->GetBuildIndex();
    const BuildSettings& build = GetBuildSettings();
    // An index outside the build list, such as -1, keeps the scene's own path.
    if (buildIndex != -1 && buildIndex >= 0 && buildIndex < build.GetSceneCount())
        path = build.GetScenePath(buildIndex);
    const std::string folder = AppendPathComponent(GetParentPath(path), "GI");
    return AppendPathComponent(folder, RemovePathExtension(GetLastPathComponent(path)));
}
