#pragma once

// OrvexEngine.Rect: an axis-aligned rectangle as its corner, width and height (four floats),
// shared with the engine by address in that order.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct Rect
{
    float m_XMin;
    float m_YMin;
    float m_Width;
    float m_Height;

    XELCOR_MANAGED_CLASS();

    void _ctor(float x, float y, float width, float height)
    {
        m_XMin = x;
        m_YMin = y;
        m_Width = width;
        m_Height = height;
    }

    float get_x() { return m_XMin; }
    float get_y() { return m_YMin; }
    float get_width() { return m_Width; }
    float get_height() { return m_Height; }
};
}
