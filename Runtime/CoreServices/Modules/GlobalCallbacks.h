/*
 * Gathers the engine's event lists in one plain struct, so that code raising an event and code
 * reacting to it share just this header. A listener registers a function in the list of its event
 * through GetGlobalCallbacks, and the code that raises the event calls Invoke on that list, which
 * runs the functions in registration order. A list's number is also its offset in list sizes,
 * which GlobalCallbacks.cpp asserts for several members.
 */
#pragma once

#include <cstddef>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/CallbackArray.h"

// The signatures below use these types just by pointer or reference, so declarations are enough
// and their headers stay out.
class AwakeQueue;
class BaseRenderer;
class Camera;
class GenericSlowGarbageCollector;
class RuntimeScene;
struct Vector3f;
struct CullingOutput;
struct RendererCullData;

// The engine-wide event lists, one per engine event, numbered 0 to 40 in declaration order.
// Lists without a user keep their slot so that the numbering stays fixed.
struct GlobalCallbacks
{
    // Each list has its own kMaxCallback limit: a 65th function in this one is logged and dropped,
    // while the other lists still accept theirs.
    CallbackArray<void()> sceneLoaded;                                             // 0
    CallbackArray<void()> registeredNotInvoked1;                                   // 1
    CallbackArray<void(int sceneHandle)> sceneRemoved;                             // 2
    CallbackArray<void()> previousScenesUnloaded;                                  // 3
    CallbackArray<void()> preloadThreadWakeUp;                                     // 4, on the preload thread
    CallbackArray<void(int sceneHandle, AwakeQueue& loadedObjects, int loadMode)> beforeSceneIntegration;  // 5
    CallbackArray<void(int sceneHandle, AwakeQueue& loadedObjects, int loadMode)> afterSceneIntegration;   // 6
    CallbackArray<void(GenericSlowGarbageCollector& markingContext)> markUnusedAssets;                      // 7
    CallbackArray<void()> sceneObjectsIntegrated;                                  // 8
    // Removing an unused slot shifts all later lists: without this one pauseStateChanged would
    // move from 19 to 18 and its offset assert would stop the build.
    CallbackArray<void()> unused9;                                                 // 9
    CallbackArray<void()> initializedEngineNoGraphics;                             // 10
    CallbackArray<void()> beforeGraphicsDeviceCreated;                             // 11
    CallbackArray<void()> initializedEngineGraphics;                               // 12
    CallbackArray<void()> cleanupEngineFirstPass;                                  // 13
    CallbackArray<void()> cleanupEngineSecondPass;                                 // 14
    CallbackArray<void()> unused15;                                                // 15
    CallbackArray<void()> unused16;                                                // 16
    CallbackArray<void()> unused17;                                                // 17
    CallbackArray<void()> unused18;                                                // 18
    CallbackArray<void(bool paused)> pauseStateChanged;                            // 19
    CallbackArray<void()> playerCleanup;                                           // 20
    CallbackArray<void()> unused21;                                                // 21
    CallbackArray<void()> unused22;                                                // 22
    CallbackArray<void()> registeredNotInvoked23;                                  // 23
    // Each callback may update the three vectors in place.
    CallbackArray<void(Camera& camera, Vector3f& first, Vector3f& second, Vector3f& third)> beforeCameraParameters;  // 24
    CallbackArray<void(Camera& camera)> beforeCameraRender;                        // 25
    // After a camera's scene culling or a light's shadow-caster culling.
    CallbackArray<void(CullingOutput& visible, const RendererCullData* nodeLists)> sceneCulled;  // 26
    // List 27 + renderer type: the visible renderers of that type for a camera.
    CallbackArray<void(BaseRenderer* const* renderers, size_t count, Camera& camera)> rendererType[11];  // 27 to 37
    // The callback runs on the thread that logs, so it must check onMainThread before touching
    // main-thread state.
    CallbackArray<void(const std::string& message, const std::string& stackTrace, LogType type,
                       bool onMainThread)> logMessage;                             // 38, on any logging thread
    CallbackArray<void(RuntimeScene* previous, RuntimeScene* next)> activeSceneChanged;  // 39
    CallbackArray<void(int eventType)> graphicsDeviceEvent;                        // 40
};

// Must match the length of rendererType: type 0 is list 27 and type 10 is list 37, which puts
// logMessage at 38.
constexpr int kRendererTypeCallbackListCount = 11;
// 27 lists before the renderer block, 11 in it and 3 after it make 41; a list added without
// raising this fails the size assert.
constexpr int kGlobalCallbackListCount = 41;

GlobalCallbacks& GetGlobalCallbacks();
