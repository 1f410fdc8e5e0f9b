/*
 * Carries vector, quaternion and random calls from scripts to the engine's math code. The
 * pointer-based calls copy their managed arguments into native types, compute, and write the
 * converted result through the last pointer, so they need valid pointers. Because the inputs are
 * copied before the write, the result may share storage with an argument. The random calls all use
 * the one global generator.
 */
#include "Runtime/Mono/EngineMathInternalCalls.h"

#include <iterator>

#include "Managed/EngineAPI/Math/MathInternalCalls.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Math/FromToRotation.h"
#include "Runtime/CoreServices/Math/LookRotation.h"
#include "Runtime/CoreServices/Math/Matrix3x3.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3Geometry.h"
#include "Runtime/CoreServices/Utilities/Rand.h"

namespace
{
// Above this length a forward vector is still considered usable for a direction.
constexpr float kLookRotationMinimumLength = 0.00001f;
// Quaternions shorter than this are replaced rather than normalised, which avoids dividing by a
// length near zero.
constexpr float kToEulerMinimumLength = 0.00001f;

// The conversions copy component by component, so the managed and native types need not share a
// memory layout.
Vector3f ToNative(const OrvexEngine::Vector3& v) { return Vector3f(v.x, v.y, v.z); }
Quaternionf ToNative(const OrvexEngine::Quaternion& q) { return Quaternionf(q.x, q.y, q.z, q.w); }
OrvexEngine::Vector3 ToManaged(const Vector3f& v) { return OrvexEngine::Vector3{v.x, v.y, v.z}; }
OrvexEngine::Quaternion ToManaged(const Quaternionf& q) { return OrvexEngine::Quaternion{q.x, q.y, q.z, q.w}; }
// Gives 0 for -0.2 and 1 for 1.5. A NaN fails both comparisons and comes back unchanged.
float Clamped01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

// Without a frame from forward and up, the rotation turning +Z onto forward; a forward too short
// to point anywhere gives the identity and says so.
Quaternionf LookRotationOrFallback(const Vector3f& forward, const Vector3f& up)
{
    Quaternionf rotation;
    // On success the function has already written the rotation; the rest runs only when it refuses
    // the pair.
    if (LookRotation(forward, up, rotation))
        return rotation;
    // Up plays no part from here on. If a forward of (0, 5, 0) was refused, its length 5 passes
    // the test and (0, 1, 0) becomes the target direction.
    const float length = Magnitude(forward);
    if (length > kLookRotationMinimumLength)
    {
        Matrix3x3f turn;
        // Dividing by the length supplies a unit target to match the unit +Z start; the test above
        // keeps the divisor away from zero.
        FromToRotation(Vector3f(0.0f, 0.0f, 1.0f), forward / length, turn);
        MatrixToQuaternion(turn, rotation);
        return rotation;
    }
    LogString("Look rotation viewing vector is zero");
    return Quaternionf();
}

// The factor is clamped, so a t of 1.5 ends at b instead of passing it.
void Vector3_INTERNAL_CALL_Slerp(OrvexEngine::Vector3* a, OrvexEngine::Vector3* b, float t, OrvexEngine::Vector3* result)
{
    *result = ToManaged(SlerpVector3(ToNative(*a), ToNative(*b), Clamped01(t)));
}

// The angle is in degrees, and the native function takes it after the axis, the reverse of the
// managed order.
void Quaternion_INTERNAL_CALL_AngleAxis(float angle, OrvexEngine::Vector3* axis, OrvexEngine::Quaternion* result)
{
    *result = ToManaged(AxisAngleDegreesToQuaternion(ToNative(*axis), angle));
}

void Quaternion_INTERNAL_CALL_LookRotation(OrvexEngine::Vector3* forward, OrvexEngine::Vector3* up,
                                           OrvexEngine::Quaternion* result)
{
    *result = ToManaged(LookRotationOrFallback(ToNative(*forward), ToNative(*up)));
}

void Quaternion_INTERNAL_CALL_Slerp(OrvexEngine::Quaternion* a, OrvexEngine::Quaternion* b, float t,
                                    OrvexEngine::Quaternion* result)
{
    *result = ToManaged(SlerpQuaternion(ToNative(*a), ToNative(*b), Clamped01(t)));
}

// Differs from Slerp only in passing t through as given, so values outside 0 to 1 reach the
// interpolation.
void Quaternion_INTERNAL_CALL_SlerpUnclamped(OrvexEngine::Quaternion* a, OrvexEngine::Quaternion* b, float t,
                                             OrvexEngine::Quaternion* result)
{
    *result = ToManaged(SlerpQuaternion(ToNative(*a), ToNative(*b), t));
}

// Clamps like Slerp but uses the linear interpolation function.
void Quaternion_INTERNAL_CALL_Lerp(OrvexEngine::Quaternion* a, OrvexEngine::Quaternion* b, float t,
                                   OrvexEngine::Quaternion* result)
{
    *result = ToManaged(LerpQuaternion(ToNative(*a), ToNative(*b), Clamped01(t)));
}

// The conjugate equals the inverse only for unit quaternions, so the input is expected to be
// normalised.
void Quaternion_INTERNAL_CALL_Inverse(OrvexEngine::Quaternion* rotation, OrvexEngine::Quaternion* result)
{
    *result = ToManaged(Conjugate(ToNative(*rotation)));
}

void Quaternion_INTERNAL_CALL_Internal_ToEulerRad(OrvexEngine::Quaternion* rotation, OrvexEngine::Vector3* result)
{
    Quaternionf q = ToNative(*rotation);
    const float length = Magnitude(q);
    // Normalises before the conversion: a length of 2 scales each component by 0.5. Anything under
    // the minimum becomes the default quaternion.
    q = length < kToEulerMinimumLength ? Quaternionf() : q * (1.0f / length);
    *result = ToManaged(QuaternionToEulerWithOrder(q, kDefaultRotationOrder));
}

// Uses the same rotation order as Internal_ToEulerRad; changing it in one place only would stop
// the two from undoing each other.
void Quaternion_INTERNAL_CALL_Internal_FromEulerRad(OrvexEngine::Vector3* euler, OrvexEngine::Quaternion* result)
{
    *result = ToManaged(EulerToQuaternionWithOrder(ToNative(*euler), kDefaultRotationOrder));
}

// These three calls draw from the same generator, so an extra draw through one of them shifts what
// the others return next.
float Random_get_value() { return GetGlobalRandom().GetFloat(); }
float Random_Range(float min, float max) { return RandomRange(GetGlobalRandom(), min, max); }
int32_t Random_RandomRangeInt(int32_t min, int32_t max) { return RandomRangeInt(GetGlobalRandom(), min, max); }

// Vector, quaternion and random entries form one array, and the getter below reports their
// combined count.
const xelcor::InternalCallEntry kEngineMathCalls[] = {
    ORVEX_VECTOR3_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)
    ORVEX_QUATERNION_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)
    ORVEX_RANDOM_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)
};
}  // namespace

const xelcor::InternalCallEntry* GetEngineMathInternalCalls(size_t& count)
{
    // The count is taken from the array itself, so it follows the lists; the returned pointer
    // stays valid because the table is static.
    count = std::size(kEngineMathCalls);
    return kEngineMathCalls;
}
