#include "Managed/EngineAPI/Components/SkeletonBone.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::SkeletonBone, OrvexEngine::kEngineImageName, "OrvexEngine", "SkeletonBone", System::Object)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}
