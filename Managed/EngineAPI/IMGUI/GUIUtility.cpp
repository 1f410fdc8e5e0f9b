/*
 * Brackets a GUI pass and forwards shared GUI state to and from the engine. BeginGUI stores the
 * skin mode and owner id in statics, clears the skin and, for automatic layout, opens the owner's
 * layout; EndGUI lays out during a Layout event, selects that owner's cache again and clears the
 * content cache. The statics hold one pass at a time, so GetDefaultSkin answers for the pass begun
 * last. EndGUIFromException decides whether an exception counts as a quiet end.
 */
#include "Managed/EngineAPI/IMGUI/GUIUtility.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/IMGUI/ExitGUIException.h"
#include "Managed/EngineAPI/IMGUI/GUI.h"
#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/IMGUI/GUIContent.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutUtility.h"
#include "Managed/EngineAPI/IMGUI/GUISkin.h"
#include "Managed/EngineAPI/IMGUI/IMGUIInternalCallWrappers.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::GUIUtility, OrvexEngine::kEngineImageName, "OrvexEngine", "GUIUtility", System::Object)
{
    using OrvexEngine::GUIUtility;
    // Sealed plus abstract is how .NET metadata marks a static class: it can be neither derived
    // from nor instantiated.
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeAbstract);
    c.StaticField<&GUIUtility::s_SkinMode>("s_SkinMode", kFieldPrivate);
    c.StaticField<&GUIUtility::s_OriginalID>("s_OriginalID", kFieldPrivate);
    c.Method<&GUIUtility::CheckOnGUI>("CheckOnGUI");
    c.Method<&GUIUtility::GetDefaultSkin>("GetDefaultSkin", kMethodPrivate);
    c.Method<&GUIUtility::BeginGUI>("BeginGUI", kMethodPrivate);
    c.Method<&GUIUtility::EndGUI>("EndGUI", kMethodPrivate);
    c.Method<&GUIUtility::EndGUIFromException>("EndGUIFromException", kMethodPrivate);
    c.Property<&GUIUtility::get_hotControl>("hotControl");
    c.Property<&GUIUtility::get_keyboardControl>("keyboardControl");
    c.Property<&GUIUtility::get_pixelsPerPoint>("pixelsPerPoint");
    c.Property<&GUIUtility::get_systemCopyBuffer, &GUIUtility::set_systemCopyBuffer>("systemCopyBuffer");
}

namespace OrvexEngine
{
using namespace InternalCalls;

namespace
{
// The engine's end of a pass runs however the managed end of it left.
struct ExitGUIWhenLeaving
{
    ExitGUIWhenLeaving() = default;
    // A copy would run the destructor a second time and so call the engine's exit twice for one
    // pass.
    ExitGUIWhenLeaving(const ExitGUIWhenLeaving&) = delete;
    ExitGUIWhenLeaving& operator=(const ExitGUIWhenLeaving&) = delete;
    ~ExitGUIWhenLeaving() { GUIUtility_Internal_ExitGUI::Invoke(); }
};

// The layout types the engine passes to a pass.
constexpr int32_t kNoAutomaticLayout = 0;
constexpr int32_t kScriptLayout = 1;
constexpr int32_t kFullScreenLayout = 2;

bool IsExactlyExitGUIException(System::Exception* exception)
{
    return exception != nullptr &&
           reinterpret_cast<XelcorObject*>(exception)->klass == xelcor::ClassOf<ExitGUIException*>();
}
}  // namespace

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

namespace OrvexEngine
{
GUISkin* GUIUtility::GetDefaultSkin()
{
    return ManagedAs<GUISkin>(GUIUtility_Internal_GetDefaultSkin::Invoke(s_SkinMode));
}

void GUIUtility::BeginGUI(int32_t skinMode, int32_t instanceID, int32_t layoutType)
{
    s_SkinMode = skinMode;
    s_OriginalID = instanceID;
    GUI::set_skin(nullptr);
    if (layoutType != kNoAutomaticLayout)
    {
        // The owner's cache is selected before BeginLayout starts on it. Type 0 skips both calls,
        // while EndGUI selects the cache whatever the type.
        GUILayoutUtility::SelectLayoutCache(instanceID, false);
        GUILayoutUtility::BeginLayout(instanceID);
    }
    GUI::set_changed(false);
}

void GUIUtility::EndGUI(int32_t layoutType)
{
    // Declared first so that its destructor runs last, after the layout and cache calls below, and
    // also when an exception unwinds out of them.
    ExitGUIWhenLeaving exit;
    if (xelcor::NullCheck(Event::get_current())->get_type() == EventType::Layout)
    {
        // Type 0 matches neither branch, so a Layout event then lays out nothing here.
        if (layoutType == kScriptLayout)
            GUILayoutUtility::LayoutTopLevel();
        else if (layoutType == kFullScreenLayout)
            GUILayoutUtility::LayoutTopLevelUnclamped();
    }
    GUILayoutUtility::SelectLayoutCache(s_OriginalID, false);
    GUIContent::ClearStaticCache();
}

bool GUIUtility::EndGUIFromException(System::Exception* exception)
{
    if (exception == nullptr)
        return false;
    // The inner exception is read only when the outer one doesn't match, and the search stops one
    // level down: an ExitGUIException inside one wrapper gives true, inside two wrappers false.
    if (!IsExactlyExitGUIException(exception) && !IsExactlyExitGUIException(exception->get_InnerException()))
        return false;
    // No ExitGUIWhenLeaving guards this method, so the matching path calls the engine's exit
    // itself; both false returns leave without that call.
    GUIUtility_Internal_ExitGUI::Invoke();
    return true;
}
}
