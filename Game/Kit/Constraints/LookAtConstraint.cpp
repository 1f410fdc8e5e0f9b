/*
 * Builds a look direction and an up direction from transform positions, turns them into a rotation
 * and writes that to the object's transform. OnConstraintUpdate gets both vectors from
 * LookAndUpVectors, and AxisCorrected of the base then adapts the look rotation to the configured
 * axes. Subclasses can replace the look direction by overriding GetLookVector, which
 * LookAndUpVectors respects.
 */
#include "Game/Kit/Constraints/LookAtConstraint.h"

#include "Game/Kit/KitAssembly.h"
#include "Managed/EngineAPI/ComponentAttributes.h"

XELCOR_DEFINE_CLASS(Quillomar::LookAtConstraint, Quillomar::kKitAssemblyName, "Quillomar", "LookAtConstraint",
                    Quillomar::LookAtConstraintBase)
{
    using L = Quillomar::LookAtConstraint;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Constraints/Constraint - Look At");
    c.Field<&L::upTarget>("upTarget");
    c.Virtual<&L::OnConstraintUpdate>("OnConstraintUpdate", kMethodFamily);
    c.Virtual<&L::GetLookVector>("GetLookVector");
    c.Method<&L::GetUpVector>("GetUpVector");
}

namespace Quillomar
{
using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;

void LookAtConstraint::OnConstraintUpdate()
{
    OrvexEngine::Transform* own = get_transform();
    Vector3 look;
    Vector3 up;
    LookAndUpVectors(own, look, up);
    own->set_rotation(AxisCorrected(Quaternion::LookRotation(look, up)));
}

Vector3 LookAtConstraint::GetLookVector()
{
    return Vector3::op_Subtraction(xelcor::NullCheck(GetTarget())->get_position(), get_transform()->get_position());
}

Vector3 LookAtConstraint::GetUpVector()
{
    if (!OrvexEngine::Object::op_Implicit(upTarget))
        return Vector3::get_up();
    return Vector3::op_Subtraction(upTarget->get_position(), get_transform()->get_position());
}

Vector3 LookAtConstraint::LookVectorVirtual() { return xelcor::CallVirtual<&LookAtConstraint::GetLookVector>(this); }

void LookAtConstraint::LookAndUpVectors(OrvexEngine::Transform* own, Vector3& look, Vector3& up)
{
    // The shortcut below holds the same arithmetic as GetLookVector and GetUpVector, so a change
    // to either must be repeated here. It is taken only while the object's class resolves to the
    // GetLookVector declared here; otherwise the override has to be called.
    XelcorMethod* declared = xelcor::MethodOf<&LookAtConstraint::GetLookVector>::record;
    if (xelcor::ResolveVirtualMethod(klass, declared) != declared)
    {
        look = LookVectorVirtual();
        up = GetUpVector();
        return;
    }
    const Vector3 targetPosition = xelcor::NullCheck(GetTarget())->get_position();
    const Vector3 ownPosition = xelcor::NullCheck(own)->get_position();
    // With the target at (0,0,5), the object at (0,0,2) and upTarget at (0,4,2), look is (0,0,3)
    // and up is (0,4,0).
    look = Vector3::op_Subtraction(targetPosition, ownPosition);
    up = OrvexEngine::Object::op_Implicit(upTarget) ? Vector3::op_Subtraction(upTarget->get_position(), ownPosition) : Vector3::get_up();
}
}
