#pragma once

#include "Runtime/CoreServices/Modules/IIMGUI.h"

// The immediate-mode GUI module: the optional-module object through which the engine runs a
// behaviour's OnGUI, lists GUI behaviours and asks on which displays a script draws.
class IMGUIModule : public IIMGUI
{
public:
    bool DoGUI(int32_t displayIndex, ObjectGUIState& objectState, int32_t layoutType, int32_t skinMode,
               const ScriptingMethodHandle& onGUI, uint8_t methodFlags, int32_t behaviourInstanceID) override;
    void AddGUIBehaviour(BehaviourListLinks& node) override;
    XelcorClass* GetGUIStyleClass() override;
    int32_t GetGUITargetDisplayMask(XelcorClass* scriptClass) override;
};

// Adds the module's create and destroy callbacks to the module lifecycle lists (once, from the
// engine's module registration).
void RegisterIMGUIModule();
void CreateIMGUIModule();
void DestroyIMGUIModule();
