/*
 * Registers the clip record as a value type with two private fields and no properties, so scripts
 * receive it whole, for example from an animation event's animatorClipInfo.
 */
#include "Managed/EngineAPI/Components/AnimatorClipInfo.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

XELCOR_DEFINE_CLASS(OrvexEngine::AnimatorClipInfo, OrvexEngine::kEngineImageName, "OrvexEngine", "AnimatorClipInfo",
                    System::ValueType)
{
    using Info = OrvexEngine::AnimatorClipInfo;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&Info::m_ClipInstanceID>("m_ClipInstanceID", kFieldPrivate);
    c.Field<&Info::m_Weight>("m_Weight", kFieldPrivate);
}
