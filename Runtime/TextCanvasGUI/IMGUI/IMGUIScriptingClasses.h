#pragma once

#include "Runtime/Mono/ScriptingWrappers.h"

// The managed GUI classes and methods the native GUI calls, looked up once by name in the engine
// assembly (empty when absent), rebuilt and released with the managed class tables.
struct IMGUIScriptingClasses
{
    ScriptingMethodHandle eventMakeMasterEventCurrent;
    ScriptingMethodHandle guiCallWindowDelegate;
    ScriptingClassPtr guiSkin = nullptr;
    ScriptingClassPtr guiStyle = nullptr;
    ScriptingMethodHandle guiTargetAttributeGetGUITargetAttrValue;
    ScriptingMethodHandle guiUtilityEndGUIFromException;
    ScriptingMethodHandle guiUtilityBeginGUI;
    ScriptingMethodHandle guiUtilityEndGUI;
    ScriptingClassPtr sliderState = nullptr;
};

const IMGUIScriptingClasses& GetIMGUIScriptingClasses();
void FillIMGUIScriptingClasses();
void ClearIMGUIScriptingClasses();
