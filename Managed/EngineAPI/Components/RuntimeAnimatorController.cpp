/*
 * Registers the class as a public type derived from Object, with no members of its own for
 * scripts.
 */
#include "Managed/EngineAPI/Components/RuntimeAnimatorController.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::RuntimeAnimatorController, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "RuntimeAnimatorController", OrvexEngine::Object)
{
    c.Flags(kTypeAttributePublic);
}
