#pragma once

// OrvexEngine.Color: four float channels r, g, b, a (nominally 0..1, not enforced), shared with
// the engine by address. `==` compares as Vector4 (approximate); there is no `!=`.

#include "Managed/EngineAPI/Math/Vector4.h"

namespace OrvexEngine
{
struct Color
{
    float r;
    float g;
    float b;
    float a;

    XELCOR_MANAGED_CLASS();

    void _ctor(float inR, float inG, float inB, float inA) { r = inR; g = inG; b = inB; a = inA; }
    void _ctor(float inR, float inG, float inB) { r = inR; g = inG; b = inB; a = 1.0f; }

    // Alpha is interpolated too.
    static Color Lerp(Color from, Color to, float t)
    {
        t = Mathf::Clamp01(t);
        return Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                     from.a + (to.a - from.a) * t};
    }

    static Color get_red() { return Color{1.0f, 0.0f, 0.0f, 1.0f}; }
    static Color get_white() { return Color{1.0f, 1.0f, 1.0f, 1.0f}; }
    static Color get_black() { return Color{0.0f, 0.0f, 0.0f, 1.0f}; }
    static Color get_yellow() { return Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static Color get_clear() { return Color{0.0f, 0.0f, 0.0f, 0.0f}; }

    static Color op_Multiply(Color c, float d) { return Color{c.r * d, c.g * d, c.b * d, c.a * d}; }
    static bool op_Equality(Color lhs, Color rhs) { return Vector4::op_Equality(op_Implicit(lhs), op_Implicit(rhs)); }
    static Vector4 op_Implicit(Color c) { return Vector4{c.r, c.g, c.b, c.a}; }

    int32_t GetHashCode();
    bool Equals(System::Object* other);
    System::String* ToString();
};
}
