/*
 * Keeps the current GUI skin in one static and runs window contents under a skin of their own.
 * Both public skin accessors check that a GUI pass is running, while DoSetSkin installs a skin
 * without that check. CallWindowDelegate selects the window's layout cache, opens its layout on a
 * Layout event, swaps the skin, calls the window function and then puts the earlier skin back.
 */
#include "Managed/EngineAPI/IMGUI/GUI.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/IMGUI/GUILayout.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutOption.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutUtility.h"
#include "Managed/EngineAPI/IMGUI/GUISkin.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/IMGUI/GUIUtility.h"
#include "Managed/EngineAPI/IMGUI/IMGUIInternalCallWrappers.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::GUI::WindowFunction, OrvexEngine::kEngineImageName, "OrvexEngine", "WindowFunction",
                    System::MulticastDelegate)
{
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::GUI, OrvexEngine::kEngineImageName, "OrvexEngine", "GUI", System::Object)
{
    using OrvexEngine::GUI;
    // Sealed and abstract together are how the runtime marks a static class: it can be neither
    // instantiated nor derived from.
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeAbstract);
    c.StaticField<&GUI::s_Skin>("s_Skin", kFieldPrivate);
    c.Property<nullptr, &GUI::set_changed>("changed");
    c.Property<&GUI::get_skin, &GUI::set_skin>("skin");
    c.Method<&GUI::DoSetSkin>("DoSetSkin", kMethodPrivate);
    c.Method<&GUI::CallWindowDelegate>("CallWindowDelegate", kMethodPrivate);
}

namespace OrvexEngine
{
using namespace InternalCalls;

GUISkin* GUI::s_Skin = nullptr;

void GUI::set_changed(bool value) { GUI_set_changed::Invoke(value); }

GUISkin* GUI::get_skin()
{
    GUIUtility::CheckOnGUI();
    return s_Skin;
}

void GUI::set_skin(GUISkin* value)
{
    GUIUtility::CheckOnGUI();
    DoSetSkin(value);
}

void GUI::DoSetSkin(GUISkin* newSkin)
{
    if (!OrvexEngine::Object::op_Implicit(newSkin))
        newSkin = GUIUtility::GetDefaultSkin();
    s_Skin = newSkin;
    xelcor::NullCheck(newSkin)->MakeCurrent();
}

namespace
{
bool IsWindowLayoutEvent() { return xelcor::NullCheck(Event::get_current())->get_type() == EventType::Layout; }
}  // namespace

void GUI::CallWindowDelegate(WindowFunction* func, int32_t id, GUISkin* skin, int32_t forceRect, float width, float height,
                             GUIStyle* style)
{
    GUILayoutUtility::SelectLayoutCache(id, true);
    GUISkin* remembered = get_skin();
    if (IsWindowLayoutEvent())
    {
        // Stays null unless forceRect is nonzero, in which case width and height become fixed-size
        // options; otherwise both are ignored.
        System::SZArray<GUILayoutOption*>* options = nullptr;
        if (forceRect != 0)
        {
            options = System::SZArray<GUILayoutOption*>::New(2);
            options->Set(0, GUILayout::Width(width));
            options->Set(1, GUILayout::Height(height));
        }
        GUILayoutUtility::BeginWindowLayout(id, style, options);
    }
    // Not restored on an exception: the pass's own end handles what the window left.
    set_skin(skin);
    xelcor::NullCheck(func)->Invoke(id);
    // The event type is read again rather than remembered, so the layout step is skipped if the
    // window function changed the type.
    if (IsWindowLayoutEvent())
        GUILayoutUtility::LayoutTopLevel();
    // Goes through the same fallback as any other skin: if the window function destroyed the
    // remembered one, the default skin takes its place.
    set_skin(remembered);
}
}
