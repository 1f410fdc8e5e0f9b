#pragma once

// OrvexEngine.Bounds: an axis-aligned box as its centre and its extents (half its size), shared
// with the engine by address in that order.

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
        m_Extents = Vector3{size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
    }

    Vector3 get_center() { return m_Center; }
    Vector3 get_extents() { return m_Extents; }
    Vector3 get_size() { return Vector3{m_Extents.x * 2.0f, m_Extents.y * 2.0f, m_Extents.z * 2.0f}; }
};
}
