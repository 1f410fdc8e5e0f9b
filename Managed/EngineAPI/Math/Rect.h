/*
 * Stores one corner and an extent per axis, and works out the far edges, corners and centre on
 * demand. The edge setters therefore rewrite the width or height, while set_x and set_y leave the
 * size alone. Nothing here clamps an extent, so a width or height may be negative, and the tests
 * take it as it stands unless the second Overlaps is told to put the edges in order first.
 */
#pragma once

// OrvexEngine.Rect: an axis-aligned rectangle as its minimum corner, width and height (four
// floats), shared with the engine by address in that order. Unlike the vectors, `==` and `!=`
// compare exactly.

#include "Managed/EngineAPI/Math/Vector2.h"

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
    // Moves the whole rectangle: the width stays, so the maximum edge shifts by the same amount,
    // unlike with set_xMin.
    void set_x(float value) { m_XMin = value; }
    float get_y() { return m_YMin; }
    void set_y(float value) { m_YMin = value; }
    float get_width() { return m_Width; }
    void set_width(float value) { m_Width = value; }
    float get_height() { return m_Height; }
    void set_height(float value) { m_Height = value; }
    Vector2 get_position() { return Vector2{m_XMin, m_YMin}; }
    Vector2 get_size() { return Vector2{m_Width, m_Height}; }
    Vector2 get_center() { return Vector2{m_XMin + m_Width * 0.5f, m_YMin + m_Height * 0.5f}; }
    Vector2 get_min() { return Vector2{m_XMin, m_YMin}; }
    Vector2 get_max() { return Vector2{get_xMax(), get_yMax()}; }
    float get_xMin() { return m_XMin; }
    float get_yMin() { return m_YMin; }
    float get_xMax() { return m_Width + m_XMin; }
    float get_yMax() { return m_Height + m_YMin; }
    // Moves the minimum edge and keeps the maximum one.
    void set_xMin(float value)
    {
        // The old maximum has to be read before m_XMin changes, because it is computed from it.
        // With x 2 and width 6 the maximum is 8; moving the minimum to 5 then leaves a width of 3.
        const float xMax = get_xMax();
        m_XMin = value;
        m_Width = xMax - m_XMin;
    }
    void set_yMin(float value)
    {
        const float yMax = get_yMax();
        m_YMin = value;
        m_Height = yMax - m_YMin;
    }
    // A value below m_XMin is stored as a negative width.
    void set_xMax(float value) { m_Width = value - m_XMin; }
    void set_yMax(float value) { m_Height = value - m_YMin; }

    // Half-open on both axes; a negative extent contains nothing.
    bool Contains(Vector2 point)
    {
        return point.x >= m_XMin && point.x < get_xMax() && point.y >= m_YMin && point.y < get_yMax();
    }
    // Tests x and y only; z has no influence on the result.
    bool Contains(Vector3 point)
    {
        return point.x >= m_XMin && point.x < get_xMax() && point.y >= m_YMin && point.y < get_yMax();
    }
    // Strict: rectangles that only touch do not overlap.
    bool Overlaps(Rect other)
    {
        return other.get_xMax() > get_xMin() && other.get_xMin() < get_xMax() && other.get_yMax() > get_yMin() &&
               other.get_yMin() < get_yMax();
    }
    bool Overlaps(Rect other, bool allowInverse)
    {
        // The reordering works on copies, so the receiver keeps its negative extents. An x range
        // starting at 10 with width -4 misses one from 7 to 9 as it stands, but meets it once
        // ordered as 6 to 10.
        Rect self = *this;
        if (allowInverse)
        {
            self = OrderMinMax(self);
            other = OrderMinMax(other);
        }
        return self.Overlaps(other);
    }

    System::String* ToString();
    int32_t GetHashCode();
    bool Equals(System::Object* other);
    static bool op_Equality(Rect lhs, Rect rhs)
    {
        return lhs.m_XMin == rhs.m_XMin && lhs.m_YMin == rhs.m_YMin && lhs.m_Width == rhs.m_Width && lhs.m_Height == rhs.m_Height;
    }
    static bool op_Inequality(Rect lhs, Rect rhs)
    {
        return lhs.m_XMin != rhs.m_XMin || lhs.m_YMin != rhs.m_YMin || lhs.m_Width != rhs.m_Width || lhs.m_Height != rhs.m_Height;
    }

private:
    // The same edges with non-negative extents.
    static Rect OrderMinMax(Rect rect)
    {
        // For x 10 and width -4 the edges are 10 and 6. set_xMin(6) gives width 0, then
        // set_xMax(10) gives width 4. The old minimum is saved first because set_xMin overwrites
        // it.
        if (rect.get_xMin() > rect.get_xMax())
        {
            const float xMin = rect.get_xMin();
            rect.set_xMin(rect.get_xMax());
            rect.set_xMax(xMin);
        }
        if (rect.get_yMin() > rect.get_yMax())
        {
            const float yMin = rect.get_yMin();
            rect.set_yMin(rect.get_yMax());
            rect.set_yMax(yMin);
        }
        return rect;
    }
};
}
