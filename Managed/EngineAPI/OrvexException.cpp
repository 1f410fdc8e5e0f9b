#include "Managed/EngineAPI/OrvexException.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::OrvexException, OrvexEngine::kEngineImageName, "OrvexEngine", "OrvexException",
                    System::SystemException)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
}
