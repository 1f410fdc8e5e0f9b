/*
 * Registers the layout controller interface and the two interfaces built on it with the managed
 * runtime. Only the base declares operations, so code that holds any controller can call the same
 * two methods.
 */
#include "Managed/UIGraphicsLayout/Layout/ILayoutController.h"

#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::ILayoutController, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "ILayoutController", void)
{
    using OrvexEngine::UI::ILayoutController;
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&ILayoutController::SetLayoutHorizontal>("SetLayoutHorizontal");
    c.Abstract<&ILayoutController::SetLayoutVertical>("SetLayoutVertical");
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::ILayoutGroup, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "ILayoutGroup", void)
{
    c.Interface().Flags(kTypeAttributePublic);
    // Makes a group usable wherever a controller is expected. It adds no method, so the interface
    // serves as a mark by which groups can be told from self controllers.
    c.Implements<OrvexEngine::UI::ILayoutController>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::ILayoutSelfController, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                    "ILayoutSelfController", void)
{
    c.Interface().Flags(kTypeAttributePublic);
    c.Implements<OrvexEngine::UI::ILayoutController>();
}

namespace OrvexEngine::UI
{
namespace
{
[[noreturn]] void RaiseUnimplementedLayoutControllerOperation()
{
    // Raised as a managed exception, so managed callers can catch it like any other.
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
}

void ILayoutController::SetLayoutHorizontal() { RaiseUnimplementedLayoutControllerOperation(); }
void ILayoutController::SetLayoutVertical() { RaiseUnimplementedLayoutControllerOperation(); }
}
