/*
 * Registers the caret record as a sealed value type whose fields are bound by member pointer, so
 * the runtime sees the same layout as C++.
 */
#include "Managed/EngineAPI/Components/UICharInfo.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UICharInfo, OrvexEngine::kEngineImageName, "OrvexEngine", "UICharInfo", System::ValueType)
{
    using OrvexEngine::UICharInfo;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&UICharInfo::cursorPos>("cursorPos");
    c.Field<&UICharInfo::charWidth>("charWidth");
}
