#include "Game/Kit/Constraints/LookAtConstraintBase.h"

#include "Game/Kit/KitAssembly.h"

XELCOR_DEFINE_CLASS(Quillomar::LookAtConstraintBase, Quillomar::kKitAssemblyName, "Quillomar", "LookAtConstraintBase",
                    Quillomar::TargetConstraint)
{
    using L = Quillomar::LookAtConstraintBase;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
    c.Field<&L::pointAxis>("pointAxis");
    c.Field<&L::upAxis>("upAxis");
    c.Constructor<&L::_ctor>();
    c.VirtualProperty<&L::get_InternalTarget>("InternalTarget");
    c.Virtual<&L::NoTargetDefault>("NoTargetDefault", kMethodFamily);
    c.Method<&L::AxisCorrected>("AxisCorrected");
}

namespace Quillomar
{
using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;

void LookAtConstraintBase::_ctor()
{
    TargetConstraint::_ctor();
    pointAxis = Vector3{0.0f, 0.0f, 1.0f};
    upAxis = Vector3{0.0f, 1.0f, 0.0f};
}

OrvexEngine::Transform* LookAtConstraintBase::get_InternalTarget()
{
    const bool fresh = !OrvexEngine::Object::op_Implicit(internalTarget);
    OrvexEngine::Transform* made = TargetConstraint::get_InternalTarget();
    if (fresh)
    {
        OrvexEngine::Transform* own = get_transform();
        made->set_position(Vector3::op_Addition(own->get_position(), Quaternion::op_Multiply(own->get_rotation(), pointAxis)));
    }
    return made;
}

void LookAtConstraintBase::NoTargetDefault()
{
    get_transform()->set_rotation(Quaternion::get_identity());
}

Quaternion LookAtConstraintBase::AxisCorrected(Quaternion lookRotation)
{
    return Quaternion::op_Multiply(lookRotation, Quaternion::Inverse(Quaternion::LookRotation(pointAxis, upAxis)));
}
}
