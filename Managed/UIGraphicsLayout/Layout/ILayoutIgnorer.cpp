/*
 * Registers a one-property interface with the managed runtime.
 */
#include "Managed/UIGraphicsLayout/Layout/ILayoutIgnorer.h"

#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::ILayoutIgnorer, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "ILayoutIgnorer", void)
{
    using OrvexEngine::UI::ILayoutIgnorer;
    c.Interface().Flags(kTypeAttributePublic);
    c.AbstractProperty<&ILayoutIgnorer::get_ignoreLayout>("ignoreLayout");
}

namespace OrvexEngine::UI
{
bool ILayoutIgnorer::get_ignoreLayout()
{
    // Control leaves by the managed exception, so no default answer is given: a class has to say
    // for itself whether it is ignored.
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
}
