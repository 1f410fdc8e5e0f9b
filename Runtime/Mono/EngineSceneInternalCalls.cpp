/*
 * Answers managed queries about scenes, the build's scene list and the screen, and starts scene
 * loads. Scenes cross the boundary as integer handles that are looked up again on each call, so a
 * stale handle gives a fallback value and no dangling pointer. The queries also tolerate a manager
 * that does not exist, while the load call takes the scene manager for granted. Each of the three
 * managed classes has its own table and getter.
 */
#include "Runtime/Mono/EngineSceneInternalCalls.h"

#include <iterator>
#include <string>

#include "Managed/EngineAPI/SceneManagement/Scene.h"
#include "Managed/EngineAPI/SceneManagement/SceneInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Mono/EngineAsyncOperationInternalCalls.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"

namespace
{
// Null covers both cases, no scene manager and no scene with this handle, so callers need a single
// test.
RuntimeScene* LoadedSceneWithHandle(int32_t handle)
{
    RuntimeSceneManager* manager = FindRuntimeSceneManager();
    return manager != nullptr ? manager->FindSceneByHandle(handle) : nullptr;
}

XelcorString* Scene_GetNameInternal(int32_t handle)
{
    RuntimeScene* scene = LoadedSceneWithHandle(handle);
    // The length is passed along, so the text need not end in a null character. An unknown handle
    // gives a null string, not an empty one.
    return scene != nullptr ? ScriptingStringNewWithLength(scene->GetName().data(), uint32_t(scene->GetName().size())) : nullptr;
}

int32_t Scene_GetBuildIndexInternal(int32_t handle)
{
    RuntimeScene* scene = LoadedSceneWithHandle(handle);
    // An unknown handle gives -1, which is no valid position in a list.
    return scene != nullptr ? scene->GetBuildIndex() : -1;
}

int32_t SceneManager_get_sceneCountInBuildSettings()
{
    BuildSettings* settings = FindBuildSettings();
    return settings != nullptr ? settings->GetSceneCount() : 0;
}

// The list counts loading scenes too.
void SceneManager_INTERNAL_CALL_GetSceneAt(int32_t index, OrvexEngine::SceneManagement::Scene* result)
{
    RuntimeSceneManager* manager = FindRuntimeSceneManager();
    const int count = manager != nullptr ? manager->GetSceneCount() : 0;
    // Without a manager the count is 0, so every index raises and the manager is never
    // dereferenced as null below. With two scenes, 0 and 1 pass while -1 and 2 raise.
    if (index < 0 || index >= count)
        RaiseIndexOutOfRangeException("Scene index \"%d\" is out of range.", index);
    result->m_Handle = manager->GetSceneAt(index)->GetHandle();
}

// The handle takes over the reference the scene manager hands out with the operation.
XelcorObject* SceneManager_LoadSceneAsyncNameIndexInternal(XelcorString* sceneName, int32_t sceneBuildIndex, bool isAdditive,
                                                           bool mustCompleteNextFrame)
{
    // The name is converted to a string of its own before the load starts, and both it and the
    // index go on unchanged; the scene manager decides between them.
    const std::string name = ScriptingStringToUTF8(sceneName);
    AsyncOperation* operation = GetRuntimeSceneManager().LoadSceneByNameOrIndex(name, sceneBuildIndex, isAdditive, mustCompleteNextFrame);
    return CreateManagedAsyncOperation(operation);
}

int32_t Screen_get_width()
{
    ScreenManager* screen = GetScreenManager();
    // Without a screen manager the size, and likewise the DPI, reads as 0, so scripts that divide
    // by it must expect that.
    return screen != nullptr ? screen->GetWidth() : 0;
}

int32_t Screen_get_height()
{
    ScreenManager* screen = GetScreenManager();
    return screen != nullptr ? screen->GetHeight() : 0;
}

float Screen_get_dpi()
{
    ScreenManager* screen = GetScreenManager();
    return screen != nullptr ? screen->GetDPI() : 0.0f;
}

void Screen_set_orientation(int32_t orientation)
{
    // A request made while there is no screen manager is dropped, not kept for later.
    if (ScreenManager* screen = GetScreenManager())
        screen->RequestOrientation(orientation);
}

const xelcor::InternalCallEntry kSceneCalls[] = {ORVEX_SCENE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kSceneManagerCalls[] = {ORVEX_SCENE_MANAGER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kScreenCalls[] = {ORVEX_SCREEN_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

const xelcor::InternalCallEntry* GetEngineSceneInternalCalls(size_t& count)
{
    count = std::size(kSceneCalls);
    return kSceneCalls;
}

const xelcor::InternalCallEntry* GetEngineSceneManagerInternalCalls(size_t& count)
{
    count = std::size(kSceneManagerCalls);
    return kSceneManagerCalls;
}

const xelcor::InternalCallEntry* GetEngineScreenInternalCalls(size_t& count)
{
    count = std::size(kScreenCalls);
    return kScreenCalls;
}
