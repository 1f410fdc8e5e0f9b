#include "Managed/EngineAPI/Platform/AnimatorControllerPlayable.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Experimental::Director::AnimatorControllerPlayable, OrvexEngine::kEngineImageName,
                    "OrvexEngine.Experimental.Director", "AnimatorControllerPlayable",
                    OrvexEngine::Experimental::Director::Playable)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}
