#pragma once

// The four state colours of a colour-tinted control, the multiplier they are shown with and the
// time a change fades over.

#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/TypeTraits.h"

namespace OrvexEngine::UI
{
struct ColorBlock
{
    Color m_NormalColor;
    Color m_HighlightedColor;
    Color m_PressedColor;
    Color m_DisabledColor;
    float m_ColorMultiplier;
    float m_FadeDuration;

    XELCOR_MANAGED_CLASS();

    Color get_normalColor() { return m_NormalColor; }
    void set_normalColor(Color value) { m_NormalColor = value; }
    Color get_highlightedColor() { return m_HighlightedColor; }
    void set_highlightedColor(Color value) { m_HighlightedColor = value; }
    Color get_pressedColor() { return m_PressedColor; }
    void set_pressedColor(Color value) { m_PressedColor = value; }
    Color get_disabledColor() { return m_DisabledColor; }
    void set_disabledColor(Color value) { m_DisabledColor = value; }
    float get_colorMultiplier() { return m_ColorMultiplier; }
    void set_colorMultiplier(float value) { m_ColorMultiplier = value; }
    float get_fadeDuration() { return m_FadeDuration; }
    void set_fadeDuration(float value) { m_FadeDuration = value; }

    static ColorBlock get_defaultColorBlock();

    // Colours under the engine's approximate equality, multiplier and duration exactly.
    bool Equals(ColorBlock other) const;
    // The hash stays the generic one of a boxed value.
    bool Equals(System::Object* other);
    static bool op_Equality(ColorBlock a, ColorBlock b) { return a.Equals(b); }
    static bool op_Inequality(ColorBlock a, ColorBlock b) { return !a.Equals(b); }
    friend bool operator==(const ColorBlock& a, const ColorBlock& b) { return a.Equals(b); }
};
}
