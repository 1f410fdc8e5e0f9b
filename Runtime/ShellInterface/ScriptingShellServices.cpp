/*
 * Fills the scripting bridge's function table with the shell's keyboard, touch and mouse
 * functions. Calls run from the bridge into the shell through this table, while the invoker for
 * managed methods travels the other way, into the pending event receivers.
 */
#include "Runtime/ShellInterface/ScriptingShellServices.h"

#include "Runtime/Mono/ScriptingShellSeam.h"
#include "Runtime/ShellInterface/KeyboardBridge.h"
#include "Runtime/ShellInterface/PendingShellEvents.h"
#include "Runtime/ShellInterface/TouchInput.h"

namespace
{
void SetEngineStaticInvoker(ScriptingShellSeam::EngineStaticInvoker invoker)
{
    // Passing null makes managed events be dropped again.
    GetPendingShellEventReceivers().invokeManaged = invoker;
}
}  // namespace

void InstallScriptingShellServices()
{
    ScriptingShellSeam& seam = GetScriptingShellSeam();
    seam.keyboardOpen = &KeyboardOpen;
    seam.keyboardText = &KeyboardGetText;
    seam.keyboardSetText = &KeyboardSetText;
    seam.keyboardSetInputHidden = &KeyboardSetInputHidden;
    seam.keyboardIsActive = &KeyboardIsActive;
    seam.keyboardIsDone = &KeyboardIsDone;
    seam.keyboardWasCanceled = &KeyboardWasCanceled;
    seam.keyboardSetActive = &KeyboardSetActive;
    seam.touchCount = &GetTouchCount;
    seam.touchAt = &GetTouchAt;
    seam.mousePresent = &IsMousePresent;
    seam.setEngineStaticInvoker = &SetEngineStaticInvoker;
}

void RemoveScriptingShellServices()
{
    // Resets the whole table to its defaults; an invoker already handed to the event receivers
    // stays there.
    GetScriptingShellSeam() = ScriptingShellSeam();
}
