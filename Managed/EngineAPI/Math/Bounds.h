#pragma once

// OrvexEngine.Bounds: an axis-aligned box as its centre and its extents (half its size), shared
// with the engine by address in that order. `==` compares both vectors approximately, Equals
// exactly.

#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Bounds
{
    Vector3 m_Center;
    Vector3 m_Extents;

    XELCOR_MANAGED_CLASS();

    void _ctor(Vector3 center, Vector3 size)
    {
        m_Center = center;
        m_Extents = Vector3::op_Multiply(size, 0.5f);
    }

    Vector3 get_center() { return m_Center; }
    void set_center(Vector3 value) { m_Center = value; }
    Vector3 get_extents() { return m_Extents; }
    void set_extents(Vector3 value) { m_Extents = value; }
    Vector3 get_size() { return Vector3::op_Multiply(m_Extents, 2.0f); }
    void set_size(Vector3 value) { m_Extents = Vector3::op_Multiply(value, 0.5f); }
    Vector3 get_min() { return Vector3::op_Subtraction(m_Center, m_Extents); }
    Vector3 get_max() { return Vector3::op_Addition(m_Center, m_Extents); }

    void SetMinMax(Vector3 min, Vector3 max)
    {
        m_Extents = Vector3::op_Multiply(Vector3::op_Subtraction(max, min), 0.5f);
        m_Center = Vector3::op_Addition(min, m_Extents);
    }
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(get_min(), point), Vector3::Max(get_max(), point)); }
    void Encapsulate(Bounds bounds)
    {
        Encapsulate(Vector3::op_Subtraction(bounds.m_Center, bounds.m_Extents));
        Encapsulate(Vector3::op_Addition(bounds.m_Center, bounds.m_Extents));
    }

    System::String* ToString();
    int32_t GetHashCode();
    bool Equals(System::Object* other);
    static bool op_Equality(Bounds lhs, Bounds rhs)
    {
        return Vector3::op_Equality(lhs.m_Center, rhs.m_Center) && Vector3::op_Equality(lhs.m_Extents, rhs.m_Extents);
    }
    static bool op_Inequality(Bounds lhs, Bounds rhs) { return !op_Equality(lhs, rhs); }
};
}
