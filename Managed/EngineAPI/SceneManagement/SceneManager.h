#pragma once

// Loading scenes by name or build index, at once or in the background, alone or added to the
// loaded ones. Only the mode value 1 makes a load additive.

#include <cstdint>

#include "Managed/EngineAPI/SceneManagement/Scene.h"

namespace OrvexEngine
{
struct AsyncOperation;
}

namespace OrvexEngine::SceneManagement
{
struct SceneManager : System::Object
{
    XELCOR_MANAGED_CLASS();

    static int32_t get_sceneCountInBuildSettings();
    static Scene GetSceneAt(int32_t index);
    static void LoadScene(System::String* sceneName) { LoadScene(sceneName, LoadSceneMode::Single); }
    static void LoadScene(System::String* sceneName, LoadSceneMode mode);
    static void LoadScene(int32_t sceneBuildIndex) { LoadScene(sceneBuildIndex, LoadSceneMode::Single); }
    static void LoadScene(int32_t sceneBuildIndex, LoadSceneMode mode);
    static AsyncOperation* LoadSceneAsync(System::String* sceneName) { return LoadSceneAsync(sceneName, LoadSceneMode::Single); }
    static AsyncOperation* LoadSceneAsync(System::String* sceneName, LoadSceneMode mode);
    static AsyncOperation* LoadSceneAsync(int32_t sceneBuildIndex) { return LoadSceneAsync(sceneBuildIndex, LoadSceneMode::Single); }
    static AsyncOperation* LoadSceneAsync(int32_t sceneBuildIndex, LoadSceneMode mode);

    static AsyncOperation* LoadSceneAsyncNameIndexInternal(System::String* sceneName, int32_t sceneBuildIndex, bool isAdditive,
                                                           bool mustCompleteNextFrame);
};
}
