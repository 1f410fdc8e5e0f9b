#pragma once

// The script passes of one player frame, for programs that step scripts without the player loop
// (header only, for programs that link the scripting bridge and the scene graph): start calls,
// updates and the coroutines they resume, late updates, each update pass followed by the delayed
// calls (destruction among them), as the player loop orders them. The end of the frame's delayed
// calls is the caller's, after whatever it draws.

#include "Runtime/ObjectModel/BehaviourManager.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"

inline void RunScriptFramePasses()
{
    DelayedCallManager& calls = GetDelayedCallManager();
    calls.Update(kRunStartupFrame);
    GetBehaviourManager().Update();
    calls.Update(kRunDynamicFrameRate);
    GetLateBehaviourManager().Update();
    calls.Update(kRunDynamicFrameRate);
}
