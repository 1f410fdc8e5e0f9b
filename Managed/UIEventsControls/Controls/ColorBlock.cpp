/*
 * Describes the colour set of a control to the managed runtime, builds its default values and
 * compares two sets. Colours are compared with a small tolerance, while the multiplier and the
 * fade duration must match exactly. The boxed comparison unwraps its argument and hands it to the
 * typed one, so both follow the same rule.
 */
#include "Managed/UIEventsControls/Controls/ColorBlock.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Math/FloatValueSupport.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::ColorBlock, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "ColorBlock", System::ValueType)
{
    using B = OrvexEngine::UI::ColorBlock;
    using OrvexEngine::SerializeField;
    using OrvexEngine::Serialization::FormerlySerializedAsAttribute;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&B::m_NormalColor>("m_NormalColor", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("normalColor");
    // A value saved as "highlightedColor" or as "m_SelectedColor" loads into this field, so both
    // attributes are needed for older scenes.
    c.Field<&B::m_HighlightedColor>("m_HighlightedColor", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("highlightedColor")
        .Attribute<FormerlySerializedAsAttribute>("m_SelectedColor");
    c.Field<&B::m_PressedColor>("m_PressedColor", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("pressedColor");
    c.Field<&B::m_DisabledColor>("m_DisabledColor", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("disabledColor");
    // The 1 to 5 range is an attribute on the field; nothing in the comparison or the defaults
    // below enforces it.
    c.Field<&B::m_ColorMultiplier>("m_ColorMultiplier", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<OrvexEngine::ValueRangeAttribute>(1.0f, 5.0f);
    c.Field<&B::m_FadeDuration>("m_FadeDuration", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("fadeDuration");
    // Equals is overloaded, so each cast picks the overload to register: the typed one as a plain
    // method, the object one as a virtual.
    c.Method<static_cast<bool (B::*)(B) const>(&B::Equals)>("Equals");
    c.Virtual<static_cast<bool (B::*)(System::Object*)>(&B::Equals)>("Equals");
    c.Method<&B::op_Equality>("op_Equality");
    c.Method<&B::op_Inequality>("op_Inequality");
    c.Property<&B::get_normalColor, &B::set_normalColor>("normalColor");
    c.Property<&B::get_highlightedColor, &B::set_highlightedColor>("highlightedColor");
    c.Property<&B::get_pressedColor, &B::set_pressedColor>("pressedColor");
    c.Property<&B::get_disabledColor, &B::set_disabledColor>("disabledColor");
    c.Property<&B::get_colorMultiplier, &B::set_colorMultiplier>("colorMultiplier");
    c.Property<&B::get_fadeDuration, &B::set_fadeDuration>("fadeDuration");
    // Registered with a getter only, so managed code can read the defaults but not replace them.
    c.Property<&B::get_defaultColorBlock>("defaultColorBlock");
}

namespace OrvexEngine::UI
{
namespace
{
// Compared with a sum of squares, so it corresponds to a distance of about 0.00001 between two
// colours, and no square root is needed.
constexpr float kColorBlockEpsilonSquared = 9.9999994e-11f;

// Maps 0..255 to 0..1: 245 becomes about 0.961, 200 about 0.784 and 128 about 0.502.
Color ColorFromBytes(float r, float g, float b, float a) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

bool ColorsNearlyEqual(Color a, Color b)
{
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // A difference of one byte step in one channel is about 0.0039, whose square of about 0.000015
    // is far above the limit, so such colours differ. A NaN channel makes the sum NaN and the test
    // false, so that colour does not even equal itself.
    return dr * dr + dg * dg + db * db + da * da < kColorBlockEpsilonSquared;
}
}

ColorBlock ColorBlock::get_defaultColorBlock()
{
    ColorBlock block{};
    block.m_NormalColor = ColorFromBytes(255, 255, 255, 255);
    block.m_HighlightedColor = ColorFromBytes(245, 245, 245, 255);
    block.m_PressedColor = ColorFromBytes(200, 200, 200, 255);
    // The same grey as the pressed colour; only the alpha, about one half, sets it apart.
    block.m_DisabledColor = ColorFromBytes(200, 200, 200, 128);
    block.m_ColorMultiplier = 1.0f;
    block.m_FadeDuration = 0.1f;
    return block;
}

bool ColorBlock::Equals(ColorBlock other) const
{
    // The two floats have no tolerance: fade durations of 0.1 and 0.1001 make the blocks unequal
    // even when all four colours match.
    return ColorsNearlyEqual(m_NormalColor, other.m_NormalColor) && ColorsNearlyEqual(m_HighlightedColor, other.m_HighlightedColor) &&
           ColorsNearlyEqual(m_PressedColor, other.m_PressedColor) && ColorsNearlyEqual(m_DisabledColor, other.m_DisabledColor) &&
           m_ColorMultiplier == other.m_ColorMultiplier && m_FadeDuration == other.m_FadeDuration;
}

bool ColorBlock::Equals(System::Object* other)
{
    // A null result from the unboxing counts as unequal, and the test comes first so that the
    // pointer is not dereferenced then. Passing the dereferenced block selects the typed overload,
    // so this call does not recurse.
    const ColorBlock* unboxed = BoxedValueOf<ColorBlock>(other);
    return unboxed != nullptr && Equals(*unboxed);
}
}
