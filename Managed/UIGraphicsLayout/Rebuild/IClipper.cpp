/*
 * Describes the one-operation clipper interface to the managed runtime and gives that operation a
 * body that raises NotImplementedException when a call reaches it instead of an implementation.
 */
#include "Managed/UIGraphicsLayout/Rebuild/IClipper.h"

#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::IClipper, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "IClipper", void)
{
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&OrvexEngine::UI::IClipper::PerformClipping>("PerformClipping");
}

void OrvexEngine::UI::IClipper::PerformClipping()
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
