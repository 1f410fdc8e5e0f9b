/*
 * Picks a camera at Awake and then, at each constraint update, derives a rotation from that
 * camera's rotation alone. The camera's position plays no part, so objects sharing a camera and
 * settings turn in parallel.
 */
#include "Game/Kit/Constraints/BillboardConstraint.h"

#include "Game/Kit/Constraints/ConstraintCameras.h"
#include "Game/Kit/KitAssembly.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Quillomar::BillboardConstraint, Quillomar::kKitAssemblyName, "Quillomar", "BillboardConstraint",
                    Quillomar::LookAtConstraintBase)
{
    using B = Quillomar::BillboardConstraint;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Constraints/Constraint - Billboard");
    c.Field<&B::matchCameraTilt>("matchCameraTilt");
    c.Constructor<&B::_ctor>();
    c.Virtual<&B::Awake>("Awake", kMethodFamily);
    c.Virtual<&B::OnConstraintUpdate>("OnConstraintUpdate", kMethodFamily);
}

namespace Quillomar
{
using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;

void BillboardConstraint::_ctor()
{
    LookAtConstraintBase::_ctor();
    matchCameraTilt = true;
}

void BillboardConstraint::Awake()
{
    LookAtConstraintBase::Awake();
    // Passing false accepts perspective and orthographic cameras alike. If none sees the layer,
    // target keeps its configured value.
    if (OrvexEngine::Camera* camera = ConstraintCameras::FirstSeeing(get_gameObject()->get_layer(), false))
        target = camera->get_transform();
}

void BillboardConstraint::OnConstraintUpdate()
{
    OrvexEngine::Transform* own = get_transform();
    const Quaternion cameraRotation = xelcor::NullCheck(GetTarget())->get_rotation();
    const Vector3 position = own->get_position();
    // One unit from the object against the camera's forward axis: with an unrotated camera, an
    // object at (2, 3, 5) looks at (2, 3, 4).
    Vector3 lookPoint = Vector3::op_Addition(position, Quaternion::op_Multiply(cameraRotation, Vector3{0.0f, 0.0f, -1.0f}));
    Vector3 up = Vector3::get_up();
    // Without tilt, the look point drops to the object's own height. A camera pitched 30 degrees
    // down gives the offset (0, 0.5, -0.87), flattened to (0, 0, -0.87), so the object stays
    // upright.
    if (matchCameraTilt)
        up = Quaternion::op_Multiply(cameraRotation, Vector3::get_up());
    else
        lookPoint.y = position.y;
    own->set_rotation(AxisCorrected(Quaternion::LookRotation(Vector3::op_Subtraction(lookPoint, position), up)));
}
}
