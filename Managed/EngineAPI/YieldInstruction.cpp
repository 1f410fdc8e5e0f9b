#include "Managed/EngineAPI/YieldInstruction.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::YieldInstruction, OrvexEngine::kEngineImageName, "OrvexEngine", "YieldInstruction",
                    System::Object)
{
    c.Flags(kTypeAttributePublic);
}

XELCOR_DEFINE_CLASS(OrvexEngine::WaitForSeconds, OrvexEngine::kEngineImageName, "OrvexEngine", "WaitForSeconds",
                    OrvexEngine::YieldInstruction)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&OrvexEngine::WaitForSeconds::m_Seconds>("m_Seconds", kFieldPrivate);
    c.Constructor<&OrvexEngine::WaitForSeconds::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::WaitForFixedUpdate, OrvexEngine::kEngineImageName, "OrvexEngine", "WaitForFixedUpdate",
                    OrvexEngine::YieldInstruction)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}

XELCOR_DEFINE_CLASS(OrvexEngine::WaitForEndOfFrame, OrvexEngine::kEngineImageName, "OrvexEngine", "WaitForEndOfFrame",
                    OrvexEngine::YieldInstruction)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Coroutine, OrvexEngine::kEngineImageName, "OrvexEngine", "Coroutine",
                    OrvexEngine::YieldInstruction)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&OrvexEngine::Coroutine::m_Ptr>("m_Ptr", kFieldPrivate);
}
