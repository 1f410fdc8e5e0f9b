#include "Managed/EngineAPI/Tests/MathTestSupport.h"

#include <cmath>

#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Managed/EngineAPI/Math/MathInternalCalls.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/CoreServices/Math/LookRotation.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3Geometry.h"
#include "Runtime/CoreServices/Utilities/Rand.h"

namespace
{
Rand gTestRandom{1, 2, 3, 4};

Vector3f ToNative(const OrvexEngine::Vector3& v) { return Vector3f(v.x, v.y, v.z); }
Quaternionf ToNative(const OrvexEngine::Quaternion& q) { return Quaternionf(q.x, q.y, q.z, q.w); }
OrvexEngine::Vector3 ToManaged(const Vector3f& v) { return OrvexEngine::Vector3{v.x, v.y, v.z}; }
OrvexEngine::Quaternion ToManaged(const Quaternionf& q) { return OrvexEngine::Quaternion{q.x, q.y, q.z, q.w}; }
float Clamped01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
}

// Stand-ins with exactly the types of the internal-call lists.
namespace TestNative
{
void Quaternion_INTERNAL_CALL_AngleAxis(float angle, OrvexEngine::Vector3* axis, OrvexEngine::Quaternion* result)
{
    *result = ToManaged(AxisAngleDegreesToQuaternion(ToNative(*axis), angle));
}

void Quaternion_INTERNAL_CALL_LookRotation(OrvexEngine::Vector3* forward, OrvexEngine::Vector3* up, OrvexEngine::Quaternion* result)
{
    Quaternionf rotation;
    if (!LookRotation(ToNative(*forward), ToNative(*up), rotation))
        rotation = Quaternionf();
    *result = ToManaged(rotation);
}

void Quaternion_INTERNAL_CALL_Lerp(OrvexEngine::Quaternion* a, OrvexEngine::Quaternion* b, float t, OrvexEngine::Quaternion* result)
{
    *result = ToManaged(LerpQuaternion(ToNative(*a), ToNative(*b), Clamped01(t)));
}

void Vector3_INTERNAL_CALL_Slerp(OrvexEngine::Vector3* a, OrvexEngine::Vector3* b, float t, OrvexEngine::Vector3* result)
{
    *result = ToManaged(SlerpVector3(ToNative(*a), ToNative(*b), Clamped01(t)));
}

void Quaternion_INTERNAL_CALL_Slerp(OrvexEngine::Quaternion* a, OrvexEngine::Quaternion* b, float t, OrvexEngine::Quaternion* result)
{
    *result = ToManaged(SlerpQuaternion(ToNative(*a), ToNative(*b), Clamped01(t)));
}

void Quaternion_INTERNAL_CALL_SlerpUnclamped(OrvexEngine::Quaternion* a, OrvexEngine::Quaternion* b, float t,
                                            OrvexEngine::Quaternion* result)
{
    *result = ToManaged(SlerpQuaternion(ToNative(*a), ToNative(*b), t));
}

void Quaternion_INTERNAL_CALL_Inverse(OrvexEngine::Quaternion* rotation, OrvexEngine::Quaternion* result)
{
    *result = ToManaged(Conjugate(ToNative(*rotation)));
}

void Quaternion_INTERNAL_CALL_Internal_ToEulerRad(OrvexEngine::Quaternion* rotation, OrvexEngine::Vector3* result)
{
    Quaternionf q = ToNative(*rotation);
    float length = Magnitude(q);
    q = length < 0.00001f ? Quaternionf() : q * (1.0f / length);
    *result = ToManaged(QuaternionToEulerWithOrder(q, kDefaultRotationOrder));
}

void Quaternion_INTERNAL_CALL_Internal_FromEulerRad(OrvexEngine::Vector3* euler, OrvexEngine::Quaternion* result)
{
    *result = ToManaged(EulerToQuaternionWithOrder(ToNative(*euler), kDefaultRotationOrder));
}

float Random_get_value() { return gTestRandom.GetFloat(); }
float Random_Range(float min, float max) { return RandomRange(gTestRandom, min, max); }
int32_t Random_RandomRangeInt(int32_t min, int32_t max) { return RandomRangeInt(gTestRandom, min, max); }

const xelcor::InternalCallEntry kTestMathCalls[] = {
    ORVEX_VECTOR3_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)
    ORVEX_QUATERNION_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)
    ORVEX_RANDOM_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)
};
}

void StartRuntimeWithMathClasses()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    xelcor_api_init("EngineAPI Tests");
    xelcor::RegisterInternalCalls(TestNative::kTestMathCalls);
    OrvexEngine::RegisterEngineMathClasses();
}

Rand& TestRandom() { return gTestRandom; }

XelcorObject* ManagedExceptionOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const xelcor::ManagedException& exception)
    {
        return exception.Exception();
    }
    return nullptr;
}

std::string ExceptionClassName(XelcorObject* exception)
{
    return exception != nullptr ? xelcor_api_class_get_name(xelcor_api_object_get_class(exception)) : "(no exception)";
}

std::string ExceptionMessage(XelcorObject* exception)
{
    if (exception == nullptr)
        return "(no exception)";
    return System::String::ToUtf8(reinterpret_cast<System::Exception*>(exception)->_message);
}
