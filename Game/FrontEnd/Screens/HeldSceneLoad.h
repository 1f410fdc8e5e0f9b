#pragma once

// The screens' scene loads with activation held back: a load counts as loaded at progress 0.9
// (where a held load stops) or once done, after which the screen waits kSettleSeconds and then
// for its own permission before it lets the scene activate.

#include <cstdint>

#include "Managed/EngineAPI/AsyncOperation.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game::HeldSceneLoad
{
inline constexpr float kLoadedProgress = 0.9f;
inline constexpr float kSettleSeconds = 0.15f;

// A load of a scene missing from the build gives no operation: the null-reference error then.
inline OrvexEngine::AsyncOperation* Start(int32_t buildIndex)
{
    OrvexEngine::AsyncOperation* operation = xelcor::NullCheck(OrvexEngine::SceneManagement::SceneManager::LoadSceneAsync(buildIndex));
    operation->set_allowSceneActivation(false);
    return operation;
}

inline OrvexEngine::AsyncOperation* Start(const char* sceneName)
{
    OrvexEngine::AsyncOperation* operation =
        xelcor::NullCheck(OrvexEngine::SceneManagement::SceneManager::LoadSceneAsync(System::String::FromUtf8(sceneName)));
    operation->set_allowSceneActivation(false);
    return operation;
}

// Stores the operation's progress; true while it is neither at 0.9 nor done.
inline bool StillLoading(OrvexEngine::AsyncOperation* operation, float& progress)
{
    progress = operation->get_progress();
    return progress < kLoadedProgress && !operation->get_isDone();
}
}
