/*
 * Registers the scene value type, the load mode enum and the scene manager with the runtime, and
 * implements their methods over internal calls. A Scene carries only its handle, so name and build
 * index are asked for afresh on each access. The four load methods defined here all end in
 * LoadSceneAsyncNameIndexInternal, differing only in whether a name or an index picks the scene
 * and in whether the load must complete by the next frame.
 */
#include "Managed/EngineAPI/SceneManagement/Scene.h"

#include "Managed/EngineAPI/AsyncOperation.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/SceneManagement/SceneInternalCalls.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace OrvexEngine::InternalCalls
{
// Expands each list entry into a wrapper with the Invoke used below; the using directive further
// down brings these names into scope.
ORVEX_SCENE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_SCENE_MANAGER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_ENUM(OrvexEngine::SceneManagement::LoadSceneMode, OrvexEngine::kEngineImageName, "OrvexEngine.SceneManagement",
                   "LoadSceneMode")
{
    // The numbers repeat those of the C++ enumerators in the header, so a change to one must be
    // made in both.
    c.EnumValue("Single", 0);
    c.EnumValue("Additive", 1);
}

XELCOR_DEFINE_CLASS(OrvexEngine::SceneManagement::Scene, OrvexEngine::kEngineImageName, "OrvexEngine.SceneManagement", "Scene",
                    System::ValueType)
{
    using OrvexEngine::SceneManagement::Scene;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&Scene::m_Handle>("m_Handle", kFieldPrivate);
    // The hash is the handle and Equals compares handles, so equal scenes hash alike.
    c.Virtual<&Scene::GetHashCode>("GetHashCode");
    c.Virtual<&Scene::Equals>("Equals");
    c.Property<&Scene::get_handle>("handle");
    c.Property<&Scene::get_name>("name");
    c.Property<&Scene::get_buildIndex>("buildIndex");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SceneManagement::SceneManager, OrvexEngine::kEngineImageName, "OrvexEngine.SceneManagement",
                    "SceneManager", System::Object)
{
    using OrvexEngine::SceneManagement::SceneManager;
    using OrvexEngine::SceneManagement::LoadSceneMode;
    c.Flags(kTypeAttributePublic);
    c.Method<&SceneManager::GetSceneAt>("GetSceneAt");
    // The casts separate the overloads by name or by index. Only the two-argument forms are
    // registered; the one-argument forms are inline in the header and pass Single.
    c.Method<static_cast<void (*)(System::String*, LoadSceneMode)>(&SceneManager::LoadScene)>("LoadScene");
    c.Method<static_cast<void (*)(int32_t, LoadSceneMode)>(&SceneManager::LoadScene)>("LoadScene");
    c.Method<static_cast<OrvexEngine::AsyncOperation* (*)(System::String*, LoadSceneMode)>(&SceneManager::LoadSceneAsync)>(
        "LoadSceneAsync");
    c.Method<static_cast<OrvexEngine::AsyncOperation* (*)(int32_t, LoadSceneMode)>(&SceneManager::LoadSceneAsync)>(
        "LoadSceneAsync");
    c.Property<&SceneManager::get_sceneCountInBuildSettings>("sceneCountInBuildSettings");
}

namespace OrvexEngine::SceneManagement
{
using namespace OrvexEngine::InternalCalls;

System::String* Scene::get_name() { return ManagedString(Scene_GetNameInternal::Invoke(m_Handle)); }
int32_t Scene::get_buildIndex() { return Scene_GetBuildIndexInternal::Invoke(m_Handle); }

bool Scene::Equals(System::Object* other)
{
    // Null is ruled out first because the class is read through the pointer, and the exact class
    // match is what makes the unboxing below valid.
    if (other == nullptr || other->klass != Scene::Class())
        return false;
    return xelcor::Unbox<Scene>(other).m_Handle == m_Handle;
}

int32_t SceneManager::get_sceneCountInBuildSettings() { return SceneManager_get_sceneCountInBuildSettings::Invoke(); }

Scene SceneManager::GetSceneAt(int32_t index)
{
    // The result comes back through a pointer, not as a return value; the braces start the handle
    // at 0, so it is defined before the call.
    Scene scene{};
    SceneManager_INTERNAL_CALL_GetSceneAt::Invoke(index, &scene);
    return scene;
}

void SceneManager::LoadScene(System::String* sceneName, LoadSceneMode mode)
{
    // The index -1 accompanies a load by name. LoadScene("Level", Additive) passes ("Level", -1,
    // true, true), and the returned operation is dropped.
    LoadSceneAsyncNameIndexInternal(sceneName, -1, mode == LoadSceneMode::Additive, true);
}

void SceneManager::LoadScene(int32_t sceneBuildIndex, LoadSceneMode mode)
{
    // A null name accompanies a load by index: LoadScene(2, Single) passes (null, 2, false, true).
    LoadSceneAsyncNameIndexInternal(nullptr, sceneBuildIndex, mode == LoadSceneMode::Additive, true);
}

AsyncOperation* SceneManager::LoadSceneAsync(System::String* sceneName, LoadSceneMode mode)
{
    // Passing false for the last flag lifts the next-frame demand, and the operation is handed to
    // the caller to follow the load.
    return LoadSceneAsyncNameIndexInternal(sceneName, -1, mode == LoadSceneMode::Additive, false);
}

AsyncOperation* SceneManager::LoadSceneAsync(int32_t sceneBuildIndex, LoadSceneMode mode)
{
    return LoadSceneAsyncNameIndexInternal(nullptr, sceneBuildIndex, mode == LoadSceneMode::Additive, false);
}

// The shared end of all loads. It converts the managed string to its raw form for the call and the
// raw object that comes back to AsyncOperation; the name and index are passed on unchecked.
AsyncOperation* SceneManager::LoadSceneAsyncNameIndexInternal(System::String* sceneName, int32_t sceneBuildIndex, bool isAdditive,
                                                              bool mustCompleteNextFrame)
{
    return ManagedAs<AsyncOperation>(
        SceneManager_LoadSceneAsyncNameIndexInternal::Invoke(RawString(sceneName), sceneBuildIndex, isAdditive, mustCompleteNextFrame));
}
}

