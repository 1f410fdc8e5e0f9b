#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

struct BehaviourListLinks;
struct ObjectGUIState;
struct XelcorClass;
class ScriptingMethodHandle;

// What the core asks of the immediate-mode GUI module (IMGUIModule), in slot order.
class IIMGUI
{
public:
    virtual ~IIMGUI() = default;
    // One behaviour's OnGUI pass for the current event; true when the event was used.
    virtual bool DoGUI(int32_t displayIndex, ObjectGUIState& objectState, int32_t layoutType, int32_t skinMode,
                       const ScriptingMethodHandle& onGUI, uint8_t methodFlags, int32_t behaviourInstanceID) = 0;
    // Links a behaviour's GUI node at the end of the GUI behaviour list.
    virtual void AddGUIBehaviour(BehaviourListLinks& node) = 0;
    virtual XelcorClass* GetGUIStyleClass() = 0;
    virtual void Unused3() {}
    virtual void Unused4() {}
    virtual int32_t Unused5() { return 0; }
    // Bit n set: the script class draws on display n.
    virtual int32_t GetGUITargetDisplayMask(XelcorClass* scriptClass) = 0;
};
