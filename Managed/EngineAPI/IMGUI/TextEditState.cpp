#include "Managed/EngineAPI/IMGUI/TextEditState.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/IMGUI/GUIContent.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::TextEditState, OrvexEngine::kEngineImageName, "OrvexEngine", "TextEditState", System::Object)
{
    using OrvexEngine::TextEditState;
    c.Flags(kTypeAttributeSealed);
    c.Field<&TextEditState::style>("style");
    c.Field<&TextEditState::m_NativeEditor>("m_NativeEditor", kFieldPrivate);
    c.Field<&TextEditState::content>("content");
    c.Field<&TextEditState::controlID>("controlID");
    c.Constructor<&TextEditState::_ctor>();
}

namespace OrvexEngine
{
void TextEditState::_ctor()
{
    style = GUIStyle::get_none();
    m_NativeEditor = nullptr;
    content = xelcor::New<GUIContent>();
    controlID = -1;
}
}
