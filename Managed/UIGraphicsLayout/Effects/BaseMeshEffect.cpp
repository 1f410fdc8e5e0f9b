/*
 * Lets a component change the mesh of the Graphic on its own object. The Mesh overload unpacks the
 * mesh into a VertexHelper, passes that to the overload a derived effect supplies, and writes the
 * result back.
 */
#include "Managed/UIGraphicsLayout/Effects/BaseMeshEffect.h"

#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Geometry/IMeshModifier.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::BaseMeshEffect, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "BaseMeshEffect",
                    OrvexEngine::EventSystems::UIBehaviour)
{
    using E = OrvexEngine::UI::BaseMeshEffect;
    using OrvexEngine::Mesh;
    using OrvexEngine::UI::VertexHelper;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
    c.Implements<OrvexEngine::UI::IMeshModifier>();
    c.Field<&E::m_Graphic>("m_Graphic", kFieldPrivate);
    c.Constructor<&E::_ctor>();
    c.Virtual<&E::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&E::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&E::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kMethodFamily);
    c.Virtual<static_cast<void (E::*)(Mesh*)>(&E::ModifyMesh)>("ModifyMesh");
    // Declared abstract to the runtime, though C++ still needs a body for it; that body raises
    // NotImplementedException.
    c.Abstract<static_cast<void (E::*)(VertexHelper*)>(&E::ModifyMesh)>("ModifyMesh");
    c.Property<&E::get_graphic>("graphic", kMethodFamily);
}

namespace OrvexEngine::UI
{
Graphic* BaseMeshEffect::get_graphic()
{
    // The lookup is cached and repeated while the cached reference tests false, so an object
    // without a Graphic is searched on each call.
    if (!OrvexEngine::Object::op_Implicit(m_Graphic))
        m_Graphic = Component::GetComponent<Graphic>(this);
    return m_Graphic;
}

void BaseMeshEffect::DirtyGraphicVertices()
{
    if (Graphic* graphic = get_graphic(); OrvexEngine::Object::op_Implicit(graphic))
        graphic->SetVerticesDirtyVirtual();
}

void BaseMeshEffect::ModifyMesh(Mesh* mesh)
{
    VertexHelper* helper = xelcor::New<VertexHelper>(mesh);
    try
    {
        // Virtual dispatch is needed here, as a plain C++ call would reach the raising body below.
        // The cast picks the VertexHelper overload.
        xelcor::CallVirtual<static_cast<void (BaseMeshEffect::*)(VertexHelper*)>(&BaseMeshEffect::ModifyMesh)>(this, helper);
        helper->FillMesh(mesh);
    }
    catch (const xelcor::ManagedException&)
    {
        // The helper is released on this path too, and the exception then continues to the caller
        // with the mesh not refilled.
        helper->Dispose();
        throw;
    }
    helper->Dispose();
}

void BaseMeshEffect::ModifyMesh(VertexHelper*)
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
}
