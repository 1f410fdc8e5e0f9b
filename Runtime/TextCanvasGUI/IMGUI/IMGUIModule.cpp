/*
 * Connects the player loop and the engine's module interface to the immediate-mode GUI, and runs a
 * behaviour's OnGUI for the current event. Creation publishes the module object, installs the
 * style and player loop hooks and makes the GUI manager, and destruction takes them back. DoGUI
 * encloses the managed OnGUI call in native and managed begin and end steps, with a separate
 * closing path when an exception was raised. The loop hooks fetch the manager on each call and do
 * nothing while there is none.
 */
#include "Runtime/TextCanvasGUI/IMGUI/IMGUIModule.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ObjectGUIState.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIManager.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyleResources.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyleScriptFields.h"
#include "Runtime/TextCanvasGUI/IMGUI/IMGUIScriptingClasses.h"

namespace
{
// Owned here. A non-null value also marks the module as created.
IMGUIModule* gIMGUIModule = nullptr;

// Fills the module's entry in the secondary lifecycle list, where it has nothing to do.
void NoIMGUIWork()
{
}

void ProcessGUIEventsHook()
{
    if (GUIManager* manager = GetGUIManagerPtr())
        manager->ProcessGUIEvents();
}

void RepaintGUIHook(int displayIndex)
{
    if (GUIManager* manager = GetGUIManagerPtr())
        manager->Repaint(displayIndex);
}

// False when the call raised; the exception is then in `exception`.
bool CallBeginGUI(int32_t skinMode, int32_t instanceID, int32_t layoutType, ScriptingExceptionPtr& exception)
{
    ScriptingMethodHandle begin = GetIMGUIScriptingClasses().guiUtilityBeginGUI;
    // A missing BeginGUI counts as success, so OnGUI still runs.
    if (begin.IsEmpty())
        return true;
    ScriptingInvocation invocation(begin);
    // Logging is left to DoGUI, which first offers the exception to the managed side.
    invocation.logException = false;
    invocation.arguments.AddInt(skinMode);
    invocation.arguments.AddInt(instanceID);
    invocation.arguments.AddInt(layoutType);
    invocation.Invoke(&exception);
    return exception == nullptr;
}

bool CallOnGUI(ScriptingObjectPtr instance, const ScriptingMethodHandle& onGUI, int32_t instanceID,
               ScriptingExceptionPtr& exception)
{
    ScriptingInvocation invocation(onGUI);
    invocation.object = instance;
    invocation.logException = false;
    invocation.logContext = instanceID;
    invocation.Invoke(&exception);
    return exception == nullptr;
}

// True when the managed side handled the exception itself.
bool CallEndGUIFromException(ScriptingExceptionPtr exception)
{
    ScriptingMethodHandle end = GetIMGUIScriptingClasses().guiUtilityEndGUIFromException;
    // Without the managed handler the exception counts as unhandled, and DoGUI logs it.
    if (end.IsEmpty())
        return false;
    ScriptingInvocation invocation(end);
    invocation.logException = false;
    invocation.arguments.AddObject(exception);
    // An exception raised by the handler itself ends up here and is dropped. Only the returned
    // truth value reaches DoGUI.
    ScriptingExceptionPtr raised = nullptr;
    return invocation.InvokeReturningBool(&raised);
}

void CallEndGUI(int32_t layoutType)
{
    ScriptingMethodHandle end = GetIMGUIScriptingClasses().guiUtilityEndGUI;
    if (end.IsEmpty())
        return;
    // No exception slot is passed, so DoGUI gets no word of an exception raised in EndGUI.
    ScriptingInvocation invocation(end);
    invocation.arguments.AddInt(layoutType);
    invocation.Invoke();
}
}  // namespace

bool IMGUIModule::DoGUI(int32_t displayIndex, ObjectGUIState& objectState, int32_t layoutType, int32_t skinMode,
                        const ScriptingMethodHandle& onGUI, uint8_t, int32_t behaviourInstanceID)
{
    // Without a behaviour or its managed wrapper the method leaves before any state has begun, so
    // there is nothing to close.
    Object* behaviour = Object::IDToPointer(behaviourInstanceID);
    ScriptingObjectPtr instance = behaviour != nullptr ? GetOrCreateManagedWrapper(behaviour) : nullptr;
    if (instance == nullptr)
        return false;
    GUIState& state = GetGUIState(displayIndex);
    // The clip state begins before the GUI state and, on the normal path, ends after it.
    state.clipState.BeginOnGUI(state.GetEvent());
    state.BeginOnGUI(objectState);

    ScriptingExceptionPtr exception = nullptr;
    // OnGUI is skipped when BeginGUI raised. Both calls write to the same `exception`, so one
    // check below covers them.
    if (CallBeginGUI(skinMode, behaviourInstanceID, layoutType, exception))
        CallOnGUI(instance, onGUI, behaviourInstanceID, exception);
    if (exception != nullptr)
    {
        const bool handled = CallEndGUIFromException(exception);
        // OnGUI may have stopped halfway, so the clip state is reset here instead of going through
        // its EndOnGUI.
        state.clipState.Reset();
        state.EndOnGUI();
        if (!handled)
        {
            // An unhandled exception is logged and answers false even if the event was used. A
            // handled one goes on to the check at the end.
            LogScriptingException(exception, behaviourInstanceID, "");
            return false;
        }
    }
    else
    {
        CallEndGUI(layoutType);
        state.EndOnGUI();
        state.clipState.EndOnGUI(state.GetEvent());
    }
    return state.GetEvent().type == InputEvent::kUsed;
}

void IMGUIModule::AddGUIBehaviour(BehaviourListLinks& node)
{
    if (GUIManager* manager = GetGUIManagerPtr())
        manager->AddGUIBehaviour(node);
}

XelcorClass* IMGUIModule::GetGUIStyleClass()
{
    return GetIMGUIScriptingClasses().guiStyle;
}

int32_t IMGUIModule::GetGUITargetDisplayMask(XelcorClass* scriptClass)
{
    ScriptingMethodHandle query = GetIMGUIScriptingClasses().guiTargetAttributeGetGUITargetAttrValue;
    // The mask is 1 for a null class, a missing query, a raised exception or an answer of -1. Any
    // other answer, 0 included, is returned unchanged.
    if (scriptClass == nullptr || query.IsEmpty())
        return 1;
    ScriptingInvocation invocation(query);
    invocation.logException = false;
    invocation.arguments.AddObject(ScriptingClassGetReflectionType(scriptClass));
    invocation.arguments.AddString("OnGUI");
    ScriptingExceptionPtr exception = nullptr;
    const int32_t mask = invocation.InvokeReturningInt(&exception);
    return exception != nullptr || mask == -1 ? 1 : mask;
}

void RegisterIMGUIModule()
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    lists.secondary.Register(&NoIMGUIWork);
    lists.initialize.Register(&CreateIMGUIModule);
    lists.cleanup.Register(&DestroyIMGUIModule);
}

void CreateIMGUIModule()
{
    // A second call changes nothing, so an existing module and manager are not replaced.
    if (gIMGUIModule != nullptr)
        return;
    gIMGUIModule = NewLabeled<IMGUIModule>(kMemManager);
    SetIMGUIInterface(gIMGUIModule);
    InstallGUIStyleScriptFieldHooks();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.BeforeUpdate = &ProcessGUIEventsHook;
    hooks.DisplayGUIRender = &RepaintGUIHook;
    SetGUIManager(NewLabeled<GUIManager>(kMemManager));
    // The returned states are ignored: the calls are made only for their effect, once per display
    // from 0 to kDisplayCount - 1.
    for (int32_t display = 0; display < GUIState::kDisplayCount; ++display)
        GetGUIState(display);
}

void DestroyIMGUIModule()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    // Each loop entry is cleared only if it still points at this module's hook.
    if (hooks.BeforeUpdate == &ProcessGUIEventsHook)
        hooks.BeforeUpdate = nullptr;
    if (hooks.DisplayGUIRender == &RepaintGUIHook)
        hooks.DisplayGUIRender = nullptr;
    // The pointer is taken first and the global cleared before the delete, so code that runs
    // during the manager's destruction finds no manager.
    GUIManager* manager = GetGUIManagerPtr();
    SetGUIManager(nullptr);
    DeleteLabeled(manager, kMemManager);
    DestroyGUIStates();
    DestroyGUIStyleResources();
    RemoveGUIStyleScriptFieldHooks();
    // The interface is withdrawn before its object is deleted, so the engine can't reach a deleted
    // module through it.
    SetIMGUIInterface(nullptr);
    DeleteLabeled(gIMGUIModule, kMemManager);
    // Makes a later CreateIMGUIModule build everything anew.
    gIMGUIModule = nullptr;
}
