#pragma once

// OrvexEngine.Matrix4x4: sixteen floats stored column by column, element (row r, column c) at
// number r + 4c, the order the engine reads and writes. A data carrier: element access and one
// point transform, no internal calls.

#include "Managed/EngineAPI/Math/Vector4.h"

namespace OrvexEngine
{
struct Matrix4x4
{
    float m00, m10, m20, m30;
    float m01, m11, m21, m31;
    float m02, m12, m22, m32;
    float m03, m13, m23, m33;

    XELCOR_MANAGED_CLASS();

    // Only the combined number row + 4 * column is checked.
    float get_Item(int32_t row, int32_t column) { return get_Item(row + column * 4); }
    float get_Item(int32_t index);
    Vector4 GetColumn(int32_t i) { return Vector4{get_Item(4 * i), get_Item(4 * i + 1), get_Item(4 * i + 2), get_Item(4 * i + 3)}; }
    // The fourth row is ignored.
    Vector3 MultiplyPoint3x4(Vector3 point)
    {
        return Vector3{m00 * point.x + m01 * point.y + m02 * point.z + m03, m10 * point.x + m11 * point.y + m12 * point.z + m13,
                       m20 * point.x + m21 * point.y + m22 * point.z + m23};
    }

    // The sixteen floats in the order of storage.
    const float* Elements() const { return reinterpret_cast<const float*>(this); }

    int32_t GetHashCode();
    bool Equals(System::Object* other);
    System::String* ToString();
};
}
