/*
 * Registers GUIStyleState and implements it as a managed handle to the native data of one style
 * state. A handle either owns its data, when made by the default constructor, or borrows it from a
 * GUIStyle, and m_SourceStyle records which. GUIStyle obtains borrowed handles through the two
 * factory methods, which also fetch the background texture.
 */
#include "Managed/EngineAPI/IMGUI/GUIStyleState.h"

#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/IMGUI/IMGUIInternalCallWrappers.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::GUIStyleState, OrvexEngine::kEngineImageName, "OrvexEngine", "GUIStyleState",
                    System::Object)
{
    using OrvexEngine::GUIStyle;
    using OrvexEngine::GUIStyleState;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&GUIStyleState::m_Ptr>("m_Ptr", kFieldPrivate);
    c.Field<&GUIStyleState::m_SourceStyle>("m_SourceStyle", kFieldPrivate);
    c.Field<&GUIStyleState::m_Background>("m_Background", kFieldPrivate);
    c.Constructor<static_cast<void (GUIStyleState::*)()>(&GUIStyleState::_ctor)>();
    c.Constructor<static_cast<void (GUIStyleState::*)(GUIStyle*, void*)>(&GUIStyleState::_ctor)>();
    c.Virtual<&GUIStyleState::Finalize>("Finalize", kMethodFamily);
    c.Method<&GUIStyleState::GetGUIStyleState>("GetGUIStyleState");
    c.Method<&GUIStyleState::ProduceGUIStyleStateFromDeserialization>("ProduceGUIStyleStateFromDeserialization");
    // Write-only: the null first argument registers no getter.
    c.Property<nullptr, &GUIStyleState::set_textColor>("textColor");
}

namespace OrvexEngine
{
using namespace InternalCalls;

void GUIStyleState::_ctor() { GUIStyleState_Init::Invoke(this); }

void GUIStyleState::_ctor(GUIStyle* sourceStyle, void* source)
{
    m_SourceStyle = sourceStyle;
    m_Ptr = source;
}

// A null m_SourceStyle marks an owned state. Borrowed data belongs to the style, and freeing it
// here would leave that style with a dangling pointer.
void GUIStyleState::Finalize()
{
    if (m_SourceStyle == nullptr)
        GUIStyleState_Cleanup::Invoke(this);
}

GUIStyleState* GUIStyleState::GetGUIStyleState(GUIStyle* sourceStyle, void* source)
{
    auto* state = xelcor::New<GUIStyleState>(sourceStyle, source);
    // Must follow construction, since the native call receives the state object and so needs its
    // m_Ptr set.
    state->m_Background = ManagedAs<Texture2D>(GUIStyleState_GetBackgroundInternal::Invoke(state));
    return state;
}

// Differs from GetGUIStyleState only in the internal call that reads the background, which is the
// one meant for loading.
GUIStyleState* GUIStyleState::ProduceGUIStyleStateFromDeserialization(GUIStyle* sourceStyle, void* source)
{
    auto* state = xelcor::New<GUIStyleState>(sourceStyle, source);
    state->m_Background = ManagedAs<Texture2D>(GUIStyleState_GetBackgroundInternalFromDeserialization::Invoke(state));
    return state;
}

void GUIStyleState::set_textColor(Color value) { GUIStyleState_INTERNAL_set_textColor::Invoke(this, &value); }
}
