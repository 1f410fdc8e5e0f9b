/*
 * Hands the descriptors of the GUI classes to the runtime under the engine's image name, and
 * releases the native parts behind the GUI's static objects at the end. The descriptors come from
 * definition blocks such as the one for HostData; the list here passes their addresses, so a class
 * with such a block still needs an entry to be registered by this call. The release function
 * belongs to shutdown and has to run while the runtime is still up.
 */
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/IMGUI/EventModifiers.h"
#include "Managed/EngineAPI/IMGUI/EventType.h"
#include "Managed/EngineAPI/IMGUI/ExitGUIException.h"
#include "Managed/EngineAPI/IMGUI/GUI.h"
#include "Managed/EngineAPI/IMGUI/GUIContent.h"
#include "Managed/EngineAPI/IMGUI/GUILayout.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutEntry.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutGroup.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutOption.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutOptionType.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutUtility.h"
#include "Managed/EngineAPI/IMGUI/GUIScrollGroup.h"
#include "Managed/EngineAPI/IMGUI/GUISettings.h"
#include "Managed/EngineAPI/IMGUI/GUISkin.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/IMGUI/GUIStyleState.h"
#include "Managed/EngineAPI/IMGUI/GUITargetAttribute.h"
#include "Managed/EngineAPI/IMGUI/GUIUtility.h"
#include "Managed/EngineAPI/IMGUI/HostData.h"
#include "Managed/EngineAPI/IMGUI/HumanBone.h"
#include "Managed/EngineAPI/IMGUI/ImagePosition.h"
#include "Managed/EngineAPI/IMGUI/IMGUIClasses.h"
#include "Managed/EngineAPI/IMGUI/Internal_DrawArguments.h"
#include "Managed/EngineAPI/IMGUI/NativeHandleReference.h"
#include "Managed/EngineAPI/IMGUI/SliderState.h"
#include "Managed/EngineAPI/IMGUI/TextClipping.h"
#include "Managed/EngineAPI/IMGUI/TextEditState.h"
#include "Platform/Xelcor/Runtime.h"

namespace OrvexEngine
{
// Each owning class frees its own static object, so no pointer is held here. A new process-wide
// GUI object with a native part needs a call in this function too, or that part is still allocated
// when the runtime stops.
void ReleaseEngineIMGUIStatics()
{
    Event::ReleaseMasterEvent();
    // Covers the styles of the installed skin, which are released separately from the error style
    // on the next line.
    GUISkin::ReleaseInstalledSkinStyles();
    GUISkin::ReleaseErrorStyle();
    GUILayoutUtility::ReleaseSpaceStyle();
    GUIStyle::ReleaseNoneStyle();
}

// Nested classes such as GUI::WindowFunction and GUILayoutUtility::LayoutCache have entries of
// their own beside the class that contains them. HostData and the two human bone records are
// listed as well: they have nothing to do with the GUI but share its folder.
void RegisterEngineIMGUIClasses()
{
    // Enums such as EventType go through TypeTraits because a C++ enum can't carry a static Class
    // member the way the structs do. HumanBoneLimit stands ahead of HumanBone, which embeds it by
    // value.
    xelcor::RegisterAssembly(kEngineImageName, {
                                                   &xelcor::TypeTraits<EventType>::Class,
                                                   &xelcor::TypeTraits<EventModifiers>::Class,
                                                   &Event::Class,
                                                   &GUIContent::Class,
                                                   &GUISettings::Class,
                                                   &GUIUtility::Class,
                                                   &xelcor::TypeTraits<ImagePosition>::Class,
                                                   &xelcor::TypeTraits<TextClipping>::Class,
                                                   &GUIStyleState::Class,
                                                   &GUIStyle::Class,
                                                   &Internal_DrawArguments::Class,
                                                   &Internal_DrawWithTextSelectionArguments::Class,
                                                   &GUISkin::Class,
                                                   &GUISkin::SkinChangedDelegate::Class,
                                                   &GUI::Class,
                                                   &GUI::WindowFunction::Class,
                                                   &GUITargetAttribute::Class,
                                                   &ExitGUIException::Class,
                                                   &SliderState::Class,
                                                   &xelcor::TypeTraits<GUILayoutOptionType>::Class,
                                                   &GUILayoutOption::Class,
                                                   &GUILayout::Class,
                                                   &GUILayoutEntry::Class,
                                                   &GUILayoutGroup::Class,
                                                   &GUIScrollGroup::Class,
                                                   &GUILayoutUtility::Class,
                                                   &GUILayoutUtility::LayoutCache::Class,
                                                   &NativeHandleReference::Class,
                                                   &HostData::Class,
                                                   &HumanBoneLimit::Class,
                                                   &HumanBone::Class,
                                                   &TextEditState::Class,
                                               });
}
}
