#pragma once

#include <cstddef>

namespace xelcor
{
struct InternalCallEntry;
}

// The native side of OrvexEngine.SceneManagement.Scene and SceneManager, over the runtime scene
// manager and the build settings, and of OrvexEngine.Screen over the screen manager.
const xelcor::InternalCallEntry* GetEngineSceneInternalCalls(size_t& count);
const xelcor::InternalCallEntry* GetEngineSceneManagerInternalCalls(size_t& count);
const xelcor::InternalCallEntry* GetEngineScreenInternalCalls(size_t& count);
