/*
 * Pairs each manager class with its class-level hooks: DelayedCallManager and InputManager pass
 * one for start-up and one for clean-up, TimeManager passes none.
 */
#include "Runtime/SceneGraph/FrameManagerClasses.h"

#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/TimeManager.h"

void RegisterFrameManagerClasses()
{
    RegisterNativeClass<TimeManager>(nullptr, nullptr, nullptr);
    RegisterNativeClass<DelayedCallManager>(&DelayedCallManager::InitializeClass, nullptr,
                                            &DelayedCallManager::CleanupClass);
    // The start-up hook builds the key name map, which axes need to resolve key names.
    RegisterNativeClass<InputManager>(&InputManager::InitializeClass, nullptr, &InputManager::CleanupClass);
}
