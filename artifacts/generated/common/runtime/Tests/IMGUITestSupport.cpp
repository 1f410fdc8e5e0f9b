/*
 * Swaps the engine's default-skin call for one that answers with a skin of the test, and builds
 * and releases the skins and styles tests use. The swap lasts as long as a ScopedDefaultGUISkin
 * lives and goes through one global pointer, so two of them must not overlap. The test base
 * installs it in SetUp and undoes it first in TearDown, then clears the GUI statics before it
 * finalizes the styles they may lead to.
 */
#include "artifacts/generated/common/runtime/Tests/IMGUITestSupport.h"

#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/IMGUI/GUI.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutUtility.h"
#include "Managed/EngineAPI/IMGUI/GUISkin.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/IMGUI/IMGUIClasses.h"
#include "Managed/EngineAPI/IMGUI/IMGUIInternalCallWrappers.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyleResources.h"

namespace
{
constexpr const char* kDefaultSkinCallName = "OrvexEngine.GUIUtility::Internal_GetDefaultSkin";
using DefaultSkinCall = OrvexEngine::InternalCalls::GUIUtility_Internal_GetDefaultSkin;

OrvexEngine::GUISkin* gStandInDefaultSkin = nullptr;
// Ignores the requested skin kind, so every kind gets the same skin.
XelcorObject* StandInDefaultSkin(int32_t) { return reinterpret_cast<XelcorObject*>(gStandInDefaultSkin); }
}  // namespace

ScopedDefaultGUISkin::ScopedDefaultGUISkin(OrvexEngine::GUISkin* skin)
    : m_EngineCall(xelcor_resolve_internal_call(kDefaultSkinCallName))
{
    gStandInDefaultSkin = skin;
    xelcor::AddInternalCall(kDefaultSkinCallName, reinterpret_cast<const void*>(&StandInDefaultSkin));
    // The slot caches the resolved function. Without the reset, a call already resolved would go
    // on reaching the engine.
    DefaultSkinCall::s_Slot.store(nullptr);
}

ScopedDefaultGUISkin::~ScopedDefaultGUISkin()
{
    xelcor::AddInternalCall(kDefaultSkinCallName, m_EngineCall);
    DefaultSkinCall::s_Slot.store(nullptr);
    gStandInDefaultSkin = nullptr;
}

void IMGUIScriptTestBase::SetUp()
{
    TextScriptTest::SetUp();
    m_DefaultSkin = NewSkin("Default");
    m_DefaultSkinAnswer = std::make_unique<ScopedDefaultGUISkin>(m_DefaultSkin);
}

void IMGUIScriptTestBase::TearDown()
{
    m_DefaultSkinAnswer.reset();
    OrvexEngine::GUISkin::current = nullptr;
    OrvexEngine::GUISkin::m_SkinChanged = nullptr;
    OrvexEngine::GUI::s_Skin = nullptr;
    OrvexEngine::Event::s_Current = nullptr;
    // Each style may be in the list once, or it would be finalized twice.
    for (OrvexEngine::GUIStyle* style : m_Styles)
        style->Finalize();
    m_Styles.clear();
    SetGUIDefaultFont(0);
    DestroyGUIStates();
    // The process-wide GUI objects, as the player releases them when scripting stops.
    // The trees of this test's passes go first: they hold the empty style released next.
    OrvexEngine::GUILayoutUtility::StaticConstructor();
    OrvexEngine::ReleaseEngineIMGUIStatics();
    TextScriptTest::TearDown();
}

OrvexEngine::GUISkin* IMGUIScriptTestBase::NewSkin(const char* name)
{
    auto* skin = OrvexEngine::ScriptableObject::CreateInstance<OrvexEngine::GUISkin>();
    TrackID(skin->GetInstanceID());
    skin->set_name(Text(name));
    skin->BuildStyleCache();
    // The slots are read after BuildStyleCache, which fills them.
    for (int32_t slot = 0; slot < OrvexEngine::GUISkin::kBuiltinStyleCount; ++slot)
        m_Styles.push_back(skin->GetSlot(slot));
    return skin;
}

OrvexEngine::GUIStyle* IMGUIScriptTestBase::NewStyle(const char* name)
{
    auto* style = xelcor::New<OrvexEngine::GUIStyle>();
    style->set_name(Text(name));
    m_Styles.push_back(style);
    return style;
}
