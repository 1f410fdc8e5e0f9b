#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/IMGUI/EventModifiers.h"
#include "Managed/EngineAPI/IMGUI/EventType.h"
#include "Managed/EngineAPI/IMGUI/GUIContent.h"
#include "Managed/EngineAPI/IMGUI/GUISettings.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/IMGUI/GUIStyleState.h"
#include "Managed/EngineAPI/IMGUI/GUIUtility.h"
#include "Managed/EngineAPI/IMGUI/IMGUIClasses.h"
#include "Managed/EngineAPI/IMGUI/ImagePosition.h"
#include "Managed/EngineAPI/IMGUI/Internal_DrawArguments.h"
#include "Managed/EngineAPI/IMGUI/TextClipping.h"
#include "Platform/Xelcor/Runtime.h"

namespace OrvexEngine
{
// Event stays out of the assembly for now: once the engine finds it, every GUI dispatch makes a
// master event whose native record lives to the end of the process and is never released, which
// the leak checks of the player report. It joins when shutdown releases that record.
void RegisterEngineIMGUIClasses()
{
    xelcor::RegisterAssembly(kEngineImageName, {
                                                   &xelcor::TypeTraits<EventType>::Class,
                                                   &xelcor::TypeTraits<EventModifiers>::Class,
                                                   &GUIContent::Class,
                                                   &GUISettings::Class,
                                                   &GUIUtility::Class,
                                                   &xelcor::TypeTraits<ImagePosition>::Class,
                                                   &xelcor::TypeTraits<TextClipping>::Class,
                                                   &GUIStyleState::Class,
                                                   &GUIStyle::Class,
                                                   &Internal_DrawArguments::Class,
                                               });
}
}
