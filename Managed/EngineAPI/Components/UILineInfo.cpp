/*
 * Registers the line record as a sealed value type, pairing each managed field name with the C++
 * member that holds it.
 */
#include "Managed/EngineAPI/Components/UILineInfo.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UILineInfo, OrvexEngine::kEngineImageName, "OrvexEngine", "UILineInfo", System::ValueType)
{
    using OrvexEngine::UILineInfo;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&UILineInfo::startCharIdx>("startCharIdx");
    c.Field<&UILineInfo::height>("height");
    c.Field<&UILineInfo::topY>("topY");
}
