/*
 * Describes a public managed interface with one abstract method and gives that method a C++ body
 * which raises NotImplementedException.
 */
#include "Managed/EngineAPI/Components/ICanvasRaycastFilter.h"

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::ICanvasRaycastFilter, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "ICanvasRaycastFilter", void)
{
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&OrvexEngine::ICanvasRaycastFilter::IsRaycastLocationValid>("IsRaycastLocationValid");
}

namespace OrvexEngine
{
bool ICanvasRaycastFilter::IsRaycastLocationValid(Vector2, Camera*)
{
    // The raise has to leave the function, as no bool is returned after it.
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
}
