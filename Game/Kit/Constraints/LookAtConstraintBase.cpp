#include "Game/Kit/Constraints/LookAtConstraintBase.h"

#include <cstring>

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

namespace
{
// Bit for bit, so that -0 and +0 or two NaNs of other payloads never share a correction.
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

// A pointing axis this long is far from the length at which the look rotation gives up and logs
// that the viewing vector is zero, so keeping its correction never drops a log line; a NaN
// length is not kept either.
constexpr float kKeptAxisSqrLength = 1e-6f;
}

Quaternion LookAtConstraintBase::AxisCorrected(Quaternion lookRotation)
{
    if (!m_HasCorrection || !SameBits(pointAxis, m_CorrectionPointAxis) || !SameBits(upAxis, m_CorrectionUpAxis))
    {
        m_Correction = Quaternion::Inverse(Quaternion::LookRotation(pointAxis, upAxis));
        m_CorrectionPointAxis = pointAxis;
        m_CorrectionUpAxis = upAxis;
        m_HasCorrection = Vector3::SqrMagnitude(pointAxis) > kKeptAxisSqrLength;
    }
    return Quaternion::op_Multiply(lookRotation, m_Correction);
}
}
