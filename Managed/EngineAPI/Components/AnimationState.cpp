/*
 * Registers a public sealed class with no members, which serves as the type of an animation
 * event's sender.
 */
#include "Managed/EngineAPI/Components/AnimationState.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::AnimationState, OrvexEngine::kEngineImageName, "OrvexEngine", "AnimationState",
                    System::Object)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}
