/*
 * Publishes two retired vertex-list types to managed code, each marked obsolete with a message
 * that names its replacement. Their ModifyVertices slots are abstract, and the native bodies
 * behind them end in one shared helper that raises NotImplementedException.
 */
#include "Managed/UIGraphicsLayout/Effects/ObsoleteVertexEffects.h"

#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::BaseVertexEffect, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "BaseVertexEffect",
                    System::Object)
{
    using E = OrvexEngine::UI::BaseVertexEffect;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
    c.Attribute<System::ObsoleteAttribute>("Use BaseMeshEffect instead");
    c.Abstract<&E::ModifyVertices>("ModifyVertices").Attribute<System::ObsoleteAttribute>("Use BaseMeshEffect.ModifyMeshes instead");
}

// Passing void as the base registers no parent class, as an interface has none, although the C++
// struct derives from System::Object.
XELCOR_DEFINE_CLASS(OrvexEngine::UI::IVertexModifier, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "IVertexModifier", void)
{
    using M = OrvexEngine::UI::IVertexModifier;
    c.Interface().Flags(kTypeAttributePublic);
    c.Attribute<System::ObsoleteAttribute>("Use IMeshModifier instead");
    c.Abstract<&M::ModifyVertices>("ModifyVertices")
        .Attribute<System::ObsoleteAttribute>("use IMeshModifier.ModifyMesh (VertexHelper verts)  instead");
}

namespace OrvexEngine::UI
{
namespace
{
[[noreturn]] void RaiseObsoleteVertexModification()
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
}

// A body must exist because the class definition takes the member's address; reaching it raises
// instead of returning with the list unchanged.
void BaseVertexEffect::ModifyVertices(System::Collections::Generic::List<UIVertex>*) { RaiseObsoleteVertexModification(); }
void IVertexModifier::ModifyVertices(System::Collections::Generic::List<UIVertex>*) { RaiseObsoleteVertexModification(); }
}
