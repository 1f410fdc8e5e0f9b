/*
 * Connects the canvas classes to the engine through class registration and the player loop.
 * Registering Canvas supplies callbacks that set up the class and then install the hooks, and on
 * cleanup remove the hooks before the class is torn down. Each hook is a plain function that looks
 * up the canvas manager when called, forwards to it, and does nothing if there is none.
 */
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasGroup.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"
#include "Runtime/TextCanvasGUI/Canvas/UIShaderProperties.h"

namespace UI
{
namespace
{
void FitCanvasesHook()
{
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->FitAllToScreen();
}

void PlaceCanvasesHook()
{
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->PlaceAllInFrontOfCameras();
}

void WillRenderCanvasesHook()
{
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->WillRenderCanvases();
}

void SubmitWorldCanvasesHook()
{
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->SubmitWorldCanvases();
}

void SubmitCameraCanvasesHook()
{
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->SubmitCameraCanvases();
}

void DrawOverlayCanvasesHook(int displayIndex)
{
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->DrawOverlayCanvases(displayIndex);
}

// Goes into a callback list instead of a single hook slot, so it is added and removed with
// Register and Unregister.
void SubmitCanvasesForCameraCallback(Camera& camera)
{
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->SubmitCanvasesForCamera(camera);
}

void InitializeCanvasClass()
{
    // The hooks go in last, so the player loop cannot call into the canvas code before the class
    // is initialized.
    InitializeUIShaderPropertyNames();
    Canvas::InitializeClass();
    InstallCanvasHooks();
}

void CleanupCanvasClass()
{
    // Reverses the setup order: the loop must stop calling in before the class is cleaned up.
    RemoveCanvasHooks();
    Canvas::CleanupClass();
}

// Fills the module's lifecycle entries, which have nothing to do because the setup runs from the
// class callbacks.
void NoUIModuleWork()
{
}
}  // namespace

void InstallCanvasHooks()
{
    // Each hook is a single pointer, so installing replaces whatever was there before.
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.CanvasEarlyUpdate = &FitCanvasesHook;
    hooks.CanvasLateUpdate = &PlaceCanvasesHook;
    hooks.CanvasWillRender = &WillRenderCanvasesHook;
    hooks.CanvasBeforeRender = &SubmitWorldCanvasesHook;
    hooks.CanvasAfterJobs = &SubmitCameraCanvasesHook;
    hooks.DisplayCanvasRender = &DrawOverlayCanvasesHook;
    GetGlobalCallbacks().beforeCameraRender.Register(&SubmitCanvasesForCameraCallback);
}

void RemoveCanvasHooks()
{
    // The player loop must never call into a destroyed manager.
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    // A slot is cleared only while it still holds our function; a hook that something else has put
    // there since then stays in place.
    if (hooks.CanvasEarlyUpdate == &FitCanvasesHook)
        hooks.CanvasEarlyUpdate = nullptr;
    if (hooks.CanvasLateUpdate == &PlaceCanvasesHook)
        hooks.CanvasLateUpdate = nullptr;
    if (hooks.CanvasWillRender == &WillRenderCanvasesHook)
        hooks.CanvasWillRender = nullptr;
    if (hooks.CanvasBeforeRender == &SubmitWorldCanvasesHook)
        hooks.CanvasBeforeRender = nullptr;
    if (hooks.CanvasAfterJobs == &SubmitCameraCanvasesHook)
        hooks.CanvasAfterJobs = nullptr;
    if (hooks.DisplayCanvasRender == &DrawOverlayCanvasesHook)
        hooks.DisplayCanvasRender = nullptr;
    GetGlobalCallbacks().beforeCameraRender.Unregister(&SubmitCanvasesForCameraCallback);
}
}  // namespace UI

void RegisterCanvasClasses()
{
    // Canvas is the only one of the three with a cleanup callback, as it is the one that installs
    // hooks.
    RegisterNativeClass<UI::Canvas>(&UI::InitializeCanvasClass, nullptr, &UI::CleanupCanvasClass);
    RegisterNativeClass<UI::CanvasGroup>(&UI::CanvasGroup::InitializeClass, nullptr, nullptr);
    RegisterNativeClass<UI::CanvasRenderer>(&UI::CanvasRenderer::InitializeClass, nullptr, nullptr);
}

void RegisterUIModule()
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    lists.initialize.Register(&UI::NoUIModuleWork);
    lists.secondary.Register(&UI::NoUIModuleWork);
    lists.cleanup.Register(&UI::NoUIModuleWork);
}
