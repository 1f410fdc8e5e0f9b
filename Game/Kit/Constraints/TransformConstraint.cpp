/*
 * Writes the target's scale, rotation and position to the object, each behind its own switch.
 * Awake must run before any scale is measured, because it records the parent whose space the scale
 * is expressed in. That measurement borrows one static probe transform, which every call parents
 * and resets afresh, so nothing may rely on its state between calls. SmoothTransformConstraint
 * reuses the measurement and the position mask with its own easing.
 */
#include "Game/Kit/Constraints/TransformConstraint.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Quillomar::TransformConstraint, Quillomar::kKitAssemblyName, "Quillomar", "TransformConstraint",
                    Quillomar::TargetConstraint)
{
    using T = Quillomar::TransformConstraint;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Constraints/Constraint - Transform (Postion, Rotation, Scale)");
    c.Field<&T::constrainPosition>("constrainPosition");
    c.Field<&T::outputPositionX>("outputPositionX");
    c.Field<&T::outputPositionY>("outputPositionY");
    c.Field<&T::outputPositionZ>("outputPositionZ");
    c.Field<&T::constrainRotation>("constrainRotation");
    c.Field<&T::rotationAxisMask>("rotationAxisMask");
    c.Field<&T::constrainScale>("constrainScale");
    c.Field<&T::parentAtWake>("parentAtWake", kFieldPublic | kFieldNotSerialized);
    c.StaticField<&T::scaleProbe>("scaleProbe");
    c.Constructor<&T::_ctor>();
    c.Virtual<&T::Awake>("Awake", kMethodFamily);
    c.Virtual<&T::OnConstraintUpdate>("OnConstraintUpdate", kMethodFamily);
    c.Virtual<&T::NoTargetDefault>("NoTargetDefault", kMethodFamily);
    c.Virtual<&T::ApplyScale>("ApplyScale");
    c.Method<&T::TargetScaleInParentSpace>("TargetScaleInParentSpace");
}

namespace Quillomar
{
using OrvexEngine::Object;
using OrvexEngine::Quaternion;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

namespace
{
// Hidden from the hierarchy views and never saved.
constexpr int32_t kHideAndDontSave = 61;
}

Transform* TransformConstraint::scaleProbe = nullptr;

// Only the position is switched on here; rotation and scale have to be enabled by whoever
// configures the constraint.
void TransformConstraint::_ctor()
{
    TargetConstraint::_ctor();
    constrainPosition = true;
    outputPositionX = true;
    outputPositionY = true;
    outputPositionZ = true;
}

void TransformConstraint::Awake()
{
    TargetConstraint::Awake();
    // Recorded once, so moving the object to another parent later does not change the space in
    // which its scale is measured.
    parentAtWake = get_transform()->get_parent();
}

void TransformConstraint::OnConstraintUpdate()
{
    Transform* from = xelcor::NullCheck(GetTarget());
    Transform* own = get_transform();
    if (constrainScale)
        xelcor::CallVirtual<&TransformConstraint::ApplyScale>(this, from);
    if (constrainRotation)
    {
        own->set_rotation(from->get_rotation());
        // The mask works on the transform, so the full target rotation has to be written first.
        ConstraintMath::MaskRotation(own, rotationAxisMask);
    }
    if (constrainPosition)
    {
        // The own position is read only when a component of it is kept.
        const Vector3 wanted = from->get_position();
        own->set_position(outputPositionX && outputPositionY && outputPositionZ ? wanted : MaskedPosition(wanted, own->get_position()));
    }
}

// With wanted (1,2,3), kept (7,8,9) and only outputPositionY off, the result is (1,8,3).
Vector3 TransformConstraint::MaskedPosition(Vector3 wanted, Vector3 kept)
{
    return Vector3{outputPositionX ? wanted.x : kept.x, outputPositionY ? wanted.y : kept.y, outputPositionZ ? wanted.z : kept.z};
}

void TransformConstraint::NoTargetDefault()
{
    Transform* own = get_transform();
    if (constrainScale)
        own->set_localScale(Vector3::get_one());
    if (constrainRotation)
        own->set_rotation(Quaternion::get_identity());
    if (constrainPosition)
        own->set_position(Vector3::get_zero());
}

void TransformConstraint::ApplyScale(Transform* from)
{
    get_transform()->set_localScale(TargetScaleInParentSpace(from));
}

// Looks in the static field first, then for an object of the probe's name, and creates one only
// when both fail. The search by name lets an existing probe be taken up again when the static
// field is empty.
Transform* TransformConstraint::ScaleProbe()
{
    if (Object::op_Implicit(scaleProbe))
        return scaleProbe;
    System::String* name = System::String::FromUtf8(TargetingTexts::kScaleProbeName);
    OrvexEngine::GameObject* probe = OrvexEngine::GameObject::Find(name);
    if (!Object::op_Implicit(probe))
    {
        probe = xelcor::New<OrvexEngine::GameObject>(name);
        probe->set_hideFlags(OrvexEngine::HideFlags(kHideAndDontSave));
        Object::DontDestroyOnLoad(probe);
    }
    scaleProbe = probe->get_transform();
    return scaleProbe;
}

// Lets the engine do the conversion by moving the probe between two parents. With identity
// rotation and unit scale under the target, the probe has the target's world scale; moving it with
// its world pose kept makes the engine work out the matching local scale. For unrotated
// transforms, a target of world scale 6 and a parent of world scale 2 give 3.
Vector3 TransformConstraint::TargetScaleInParentSpace(Transform* from)
{
    Transform* probe = ScaleProbe();
    probe->SetParent(xelcor::NullCheck(from), true);
    probe->set_localRotation(Quaternion::get_identity());
    // The reset must follow the first SetParent, which keeps the world pose and so changes the
    // local values, and precede the second, which measures from them.
    probe->set_localScale(Vector3::get_one());
    probe->SetParent(parentAtWake, true);
    return probe->get_localScale();
}
}
