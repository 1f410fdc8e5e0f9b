/*
 * Keeps one table of handles to managed GUI classes and methods, filled on first request by
 * looking up each name in the engine assembly. That first request also registers the fill and
 * clear functions with the scripting class cache, so the table can be dropped and rebuilt later.
 * Callers receive an empty table if none could be allocated, so they test the single handles.
 */
#include "Runtime/TextCanvasGUI/IMGUI/IMGUIScriptingClasses.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
constexpr const char kEngineAssembly[] = "OrvexEngine.dll";
constexpr const char kEngineNamespace[] = "OrvexEngine";

IMGUIScriptingClasses* gIMGUIClasses = nullptr;
// Separate from the table pointer because the table may be cleared and filled repeatedly, while
// the callbacks are to be registered once.
bool gIMGUICallbacksRegistered = false;

ScriptingMethodHandle GUIMethod(const char* className, const char* methodName)
{
    return FindScriptingMethod(kEngineAssembly, kEngineNamespace, className, methodName);
}

ScriptingClassPtr GUIClass(const char* className)
{
    return FindScriptingClass(kEngineAssembly, kEngineNamespace, className);
}
}  // namespace

void FillIMGUIScriptingClasses()
{
    // An existing table is overwritten in place, so references to it survive a refill. They do not
    // survive a clear, which deletes it.
    if (gIMGUIClasses == nullptr)
        gIMGUIClasses = NewLabeled<IMGUIScriptingClasses>(kMemScriptManager);
    if (gIMGUIClasses == nullptr)
        return;
    IMGUIScriptingClasses& classes = *gIMGUIClasses;
    classes.eventMakeMasterEventCurrent = GUIMethod("Event", "Internal_MakeMasterEventCurrent");
    classes.guiCallWindowDelegate = GUIMethod("GUI", "CallWindowDelegate");
    classes.guiSkin = GUIClass("GUISkin");
    classes.guiStyle = GUIClass("GUIStyle");
    classes.guiTargetAttributeGetGUITargetAttrValue = GUIMethod("GUITargetAttribute", "GetGUITargetAttrValue");
    classes.guiUtilityEndGUIFromException = GUIMethod("GUIUtility", "EndGUIFromException");
    classes.guiUtilityBeginGUI = GUIMethod("GUIUtility", "BeginGUI");
    classes.guiUtilityEndGUI = GUIMethod("GUIUtility", "EndGUI");
    classes.sliderState = GUIClass("SliderState");
}

void ClearIMGUIScriptingClasses()
{
    DeleteLabeled(gIMGUIClasses, kMemScriptManager);
    gIMGUIClasses = nullptr;
}

const IMGUIScriptingClasses& GetIMGUIScriptingClasses()
{
    if (gIMGUIClasses == nullptr)
    {
        FillIMGUIScriptingClasses();
        if (!gIMGUICallbacksRegistered)
        {
            RegisterScriptingClassCacheCallbacks(&FillIMGUIScriptingClasses, &ClearIMGUIScriptingClasses);
            gIMGUICallbacksRegistered = true;
        }
    }
    // Static, so that the returned reference outlives the call.
    static const IMGUIScriptingClasses kNone{};
    return gIMGUIClasses != nullptr ? *gIMGUIClasses : kNone;
}
