/*
 * Keeps four floats with only the arithmetic needed for squared length, subtraction, division and
 * comparison. Dot is the base of the squared length, and op_Equality takes that of the difference,
 * so w weighs as much as the other components.
 */
#pragma once

// OrvexEngine.Vector4: four floats of general data shared with the engine by address. `==` is
// approximate; there is no `!=`.

#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Vector4
{
    float x;
    float y;
    float z;
    float w;

    XELCOR_MANAGED_CLASS();

    void _ctor(float inX, float inY, float inZ, float inW) { x = inX; y = inY; z = inZ; w = inW; }

    float get_Item(int32_t index);
    void set_Item(int32_t index, float value);

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float SqrMagnitude(Vector4 a) { return Dot(a, a); }
    float get_sqrMagnitude() { return Dot(*this, *this); }
    static Vector4 get_zero() { return Vector4{0.0f, 0.0f, 0.0f, 0.0f}; }
    static Vector4 op_Subtraction(Vector4 a, Vector4 b) { return Vector4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    static Vector4 op_Division(Vector4 a, float d) { return Vector4{a.x / d, a.y / d, a.z / d, a.w / d}; }
    // Uses Vector3's limit on the squared distance over all four components. A NaN in the
    // difference gives false, so a vector holding NaN is not equal to itself.
    static bool op_Equality(Vector4 a, Vector4 b) { return SqrMagnitude(op_Subtraction(a, b)) < Vector3::kEqualityThreshold; }

    int32_t GetHashCode();
    bool Equals(System::Object* other);
    System::String* ToString();
};
}
