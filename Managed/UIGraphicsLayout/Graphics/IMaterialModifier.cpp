/*
 * Describes the interface to the runtime with one abstract method, and backs that method with a
 * body that raises NotImplementedException rather than passing the base material through.
 */
#include "Managed/UIGraphicsLayout/Graphics/IMaterialModifier.h"

#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::IMaterialModifier, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "IMaterialModifier", void)
{
    using OrvexEngine::UI::IMaterialModifier;
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&IMaterialModifier::GetModifiedMaterial>("GetModifiedMaterial");
}

namespace OrvexEngine::UI
{
Material* IMaterialModifier::GetModifiedMaterial(Material*)
{
    // No return follows, because the raise does not come back here.
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
}
