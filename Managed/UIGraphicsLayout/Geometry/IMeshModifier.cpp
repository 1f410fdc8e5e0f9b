/*
 * Publishes the interface through which a graphic hands its geometry to the components beside it,
 * as two abstract overloads of ModifyMesh. The native bodies are there for the registration to
 * point at and raise NotImplementedException if reached.
 */
#include "Managed/UIGraphicsLayout/Geometry/IMeshModifier.h"

#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::IMeshModifier, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "IMeshModifier", void)
{
    using OrvexEngine::UI::IMeshModifier;
    c.Interface().Flags(kTypeAttributePublic);
    // Both overloads share one name, so each cast selects the function meant by its signature.
    c.Abstract<static_cast<void (IMeshModifier::*)(OrvexEngine::Mesh*)>(&IMeshModifier::ModifyMesh)>("ModifyMesh");
    c.Abstract<static_cast<void (IMeshModifier::*)(OrvexEngine::UI::VertexHelper*)>(&IMeshModifier::ModifyMesh)>("ModifyMesh");
}

namespace OrvexEngine::UI
{
namespace
{
[[noreturn]] void RaiseUnimplementedMeshModifier()
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
}

void IMeshModifier::ModifyMesh(Mesh*) { RaiseUnimplementedMeshModifier(); }
void IMeshModifier::ModifyMesh(VertexHelper*) { RaiseUnimplementedMeshModifier(); }
}
