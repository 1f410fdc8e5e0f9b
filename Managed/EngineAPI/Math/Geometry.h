#pragma once

// OrvexEngine.Plane and OrvexEngine.Ray, computed entirely here, and OrvexEngine.LayerMask, whose
// layer names come from the engine.

#include <cstdint>

#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Ray
{
    Vector3 m_Origin;
    Vector3 m_Direction;

    XELCOR_MANAGED_CLASS();

    // A direction of length 1e-5 or less becomes zero.
    void _ctor(Vector3 origin, Vector3 direction)
    {
        m_Origin = origin;
        m_Direction = direction.get_normalized();
    }

    Vector3 get_origin() { return m_Origin; }
    Vector3 get_direction() { return m_Direction; }
    Vector3 GetPoint(float distance) { return Vector3::op_Addition(m_Origin, Vector3::op_Multiply(m_Direction, distance)); }
    System::String* ToString();
};

// The points p with Dot(normal, p) + distance = 0.
struct Plane
{
    Vector3 m_Normal;
    float m_Distance;

    XELCOR_MANAGED_CLASS();

    void _ctor(Vector3 inNormal, Vector3 inPoint)
    {
        m_Normal = Vector3::Normalize(inNormal);
        m_Distance = -Vector3::Dot(inNormal, inPoint);
    }

    Vector3 get_normal() { return m_Normal; }
    float get_distance() { return m_Distance; }
    // enter is the distance along the ray; a ray parallel to the plane gives 0, one pointing
    // away a negative distance, and both false.
    bool Raycast(Ray ray, float* enter)
    {
        const float a = Vector3::Dot(ray.get_direction(), m_Normal);
        const float d = -Vector3::Dot(ray.get_origin(), m_Normal) - m_Distance;
        if (Mathf::Approximately(a, 0.0f))
        {
            *enter = 0.0f;
            return false;
        }
        *enter = d / a;
        return *enter > 0.0f;
    }
};

// Bit n stands for layer n.
struct LayerMask
{
    int32_t m_Mask;

    XELCOR_MANAGED_CLASS();

    int32_t get_value() { return m_Mask; }
    void set_value(int32_t value) { m_Mask = value; }
    static int32_t op_Implicit(LayerMask mask) { return mask.m_Mask; }
    static LayerMask op_Implicit(int32_t intVal) { return LayerMask{intVal}; }
    // "" with a logged error for a layer outside 0..31.
    static System::String* LayerToName(int32_t layer);
};
}
