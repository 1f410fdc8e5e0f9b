#pragma once

// Quillomar.ConstraintMath: the constraints' eased rotations and the masking of a rotation down
// to one Euler axis.

#include "Managed/EngineAPI/Transform.h"

namespace Quillomar
{
enum class RotationInterpolation : int32_t
{
    Linear = 0,
    Spherical = 1,
    ConstantAngle = 2,
};

enum class RotationAxisMask : int32_t
{
    None = 0,
    WorldX = 1,
    WorldY = 2,
    WorldZ = 3,
    LocalX = 4,
    LocalY = 5,
    LocalZ = 6,
};

struct ConstraintMath : System::Object
{
    XELCOR_MANAGED_CLASS();

    // Linear and Spherical move by the frame time times speed; ConstantAngle by at most speed
    // times the time scale degrees, whatever the frame time. Another kind gives identity.
    static OrvexEngine::Quaternion InterpolatedRotation(RotationInterpolation kind, OrvexEngine::Quaternion from,
                                                        OrvexEngine::Quaternion to, float speed);
    static void RotateTowards(OrvexEngine::Transform* transform, RotationInterpolation kind, OrvexEngine::Quaternion rotation,
                              float speed);
    static void RotateLocalTowards(OrvexEngine::Transform* transform, RotationInterpolation kind, OrvexEngine::Quaternion rotation,
                                   float speed);
    // Keeps only the one world or local Euler angle the mask names.
    static void MaskRotation(OrvexEngine::Transform* transform, RotationAxisMask mask);
};
}
XELCOR_MANAGED_ENUM(Quillomar::RotationInterpolation);
XELCOR_MANAGED_ENUM(Quillomar::RotationAxisMask);
