#include "Managed/EngineAPI/IMGUI/GUIUtility.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/IMGUI/IMGUIInternalCallWrappers.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::GUIUtility, OrvexEngine::kEngineImageName, "OrvexEngine", "GUIUtility", System::Object)
{
    using OrvexEngine::GUIUtility;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeAbstract);
    c.StaticField<&GUIUtility::s_SkinMode>("s_SkinMode", kFieldPrivate);
    c.StaticField<&GUIUtility::s_OriginalID>("s_OriginalID", kFieldPrivate);
    c.Method<&GUIUtility::get_hotControl>("get_hotControl");
    c.Method<&GUIUtility::get_keyboardControl>("get_keyboardControl");
    c.Method<&GUIUtility::get_pixelsPerPoint>("get_pixelsPerPoint");
    c.Method<&GUIUtility::get_systemCopyBuffer>("get_systemCopyBuffer");
    c.Method<&GUIUtility::set_systemCopyBuffer>("set_systemCopyBuffer");
    c.Method<&GUIUtility::CheckOnGUI>("CheckOnGUI");
    c.Property("hotControl", "get_hotControl");
    c.Property("keyboardControl", "get_keyboardControl");
    c.Property("pixelsPerPoint", "get_pixelsPerPoint");
    c.Property("systemCopyBuffer", "get_systemCopyBuffer", "set_systemCopyBuffer");
}

namespace OrvexEngine
{
using namespace InternalCalls;

int32_t GUIUtility::s_SkinMode = 0;
int32_t GUIUtility::s_OriginalID = 0;

int32_t GUIUtility::get_hotControl() { return GUIUtility_Internal_GetHotControl::Invoke(); }
int32_t GUIUtility::get_keyboardControl() { return GUIUtility_get_keyboardControl::Invoke(); }
float GUIUtility::get_pixelsPerPoint() { return GUIUtility_Internal_GetPixelsPerPoint::Invoke(); }
System::String* GUIUtility::get_systemCopyBuffer() { return GUIUtility_get_systemCopyBuffer::Invoke(); }
void GUIUtility::set_systemCopyBuffer(System::String* value) { GUIUtility_set_systemCopyBuffer::Invoke(value); }

void GUIUtility::CheckOnGUI()
{
    if (GUIUtility_Internal_GetGUIDepth::Invoke() <= 0)
        xelcor::RaiseCorlibException("System", "ArgumentException", "You can only call GUI functions from inside OnGUI.");
}
}
