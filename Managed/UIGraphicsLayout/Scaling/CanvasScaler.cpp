/*
 * Turns the scaler's settings into two numbers on its canvas, the scale factor and the reference
 * pixels per unit. OnEnable finds the canvas; OnEnable and each Update then go through the virtual
 * Handle, which picks one of four handlers by render mode and scale mode. The handlers compute
 * values and pass them to SetScaleFactor and SetReferencePixelsPerUnit, which remember the last
 * value written and skip an equal one. The property setters only store their value, so a changed
 * setting reaches the canvas at the next Handle.
 */
#include "Managed/UIGraphicsLayout/Scaling/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/ISerializationCallbackReceiver.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Screen.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

// The values must equal those of the C++ enum in the header, because Handle switches on the same
// stored integer that managed code sets.
XELCOR_DEFINE_ENUM(OrvexEngine::UI::CanvasScaler::ScaleMode, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                   "CanvasScaler/ScaleMode")
{
    c.EnumValue("ConstantPixelSize", 0);
    c.EnumValue("ScaleWithScreenSize", 1);
    c.EnumValue("ConstantPhysicalSize", 2);
}

XELCOR_DEFINE_ENUM(OrvexEngine::UI::CanvasScaler::ScreenMatchMode, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                   "CanvasScaler/ScreenMatchMode")
{
    c.EnumValue("MatchWidthOrHeight", 0);
    c.EnumValue("Expand", 1);
    c.EnumValue("Shrink", 2);
}

XELCOR_DEFINE_ENUM(OrvexEngine::UI::CanvasScaler::Unit, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "CanvasScaler/Unit")
{
    c.EnumValue("Centimeters", 0);
    c.EnumValue("Millimeters", 1);
    c.EnumValue("Inches", 2);
    c.EnumValue("Points", 3);
    c.EnumValue("Picas", 4);
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::CanvasScaler, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "CanvasScaler",
                    OrvexEngine::EventSystems::UIBehaviour)
{
    using S = OrvexEngine::UI::CanvasScaler;
    using OrvexEngine::InspectorTooltipAttribute;
    using OrvexEngine::SerializeField;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Layout/Canvas Scaler", 101);
    // OnEnable looks for the Canvas on the scaler's own object, which this requirement is meant to
    // provide. The handling code still checks for a missing one.
    c.Attribute<OrvexEngine::RequiredComponentAttribute>(xelcor::AttributeType<OrvexEngine::Canvas>{});
    c.Attribute<OrvexEngine::RunInEditModeAttribute>();
    // Loaded data does not pass through set_referenceResolution, so OnAfterDeserialize applies the
    // same correction to it.
    c.Implements<OrvexEngine::ISerializationCallbackReceiver>();
    c.Field<&S::m_UiScaleMode>("m_UiScaleMode", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<InspectorTooltipAttribute>("Determines how UI elements in the Canvas are scaled.");
    c.Field<&S::m_ReferencePixelsPerUnit>("m_ReferencePixelsPerUnit", kFieldFamily)
        .Attribute<SerializeField>()
        .Attribute<InspectorTooltipAttribute>(
            "If a sprite has this 'Pixels Per Unit' setting, then one pixel in the sprite will cover one unit in the UI.");
    c.Field<&S::m_ScaleFactor>("m_ScaleFactor", kFieldFamily)
        .Attribute<SerializeField>()
        .Attribute<InspectorTooltipAttribute>("Scales all UI elements in the Canvas by this factor.");
    c.Field<&S::m_ReferenceResolution>("m_ReferenceResolution", kFieldFamily)
        .Attribute<SerializeField>()
        .Attribute<InspectorTooltipAttribute>(
            "The resolution the UI layout is designed for. If the screen resolution is larger, the UI will be scaled up, "
            "and if it's smaller, the UI will be scaled down. This is done in accordance with the Screen Match Mode.");
    c.Field<&S::m_ScreenMatchMode>("m_ScreenMatchMode", kFieldFamily)
        .Attribute<SerializeField>()
        .Attribute<InspectorTooltipAttribute>(
            "A mode used to scale the canvas area if the aspect ratio of the current resolution doesn't fit the reference "
            "resolution.");
    c.Field<&S::m_MatchWidthOrHeight>("m_MatchWidthOrHeight", kFieldFamily)
        .Attribute<SerializeField>()
        .Attribute<InspectorTooltipAttribute>(
            "Determines if the scaling is using the width or height as reference, or a mix in between.")
        .Attribute<OrvexEngine::ValueRangeAttribute>(0.0f, 1.0f);
    c.Field<&S::m_PhysicalUnit>("m_PhysicalUnit", kFieldFamily)
        .Attribute<SerializeField>()
        .Attribute<InspectorTooltipAttribute>("The physical unit to specify positions and sizes in.");
    c.Field<&S::m_FallbackScreenDPI>("m_FallbackScreenDPI", kFieldFamily)
        .Attribute<SerializeField>()
        .Attribute<InspectorTooltipAttribute>("The DPI to assume if the screen DPI is not known.");
    c.Field<&S::m_DefaultSpriteDPI>("m_DefaultSpriteDPI", kFieldFamily)
        .Attribute<SerializeField>()
        .Attribute<InspectorTooltipAttribute>(
            "The pixels per inch to use for sprites that have a 'Pixels Per Unit' setting that matches the 'Reference "
            "Pixels Per Unit' setting.");
    c.Field<&S::m_DynamicPixelsPerUnit>("m_DynamicPixelsPerUnit", kFieldFamily)
        .Attribute<SerializeField>()
        .Attribute<InspectorTooltipAttribute>(
            "The amount of pixels per unit to use for dynamically created bitmaps in the UI, such as Text.");
    // This field and the next two carry no SerializeField: the canvas is looked up again in
    // OnEnable, and the previous values only record what was last written to it.
    c.Field<&S::m_Canvas>("m_Canvas", kFieldPrivate);
    c.Field<&S::m_PrevScaleFactor>("m_PrevScaleFactor", kFieldPrivate);
    c.Field<&S::m_PrevReferencePixelsPerUnit>("m_PrevReferencePixelsPerUnit", kFieldPrivate);
    c.Constructor<&S::_ctor>();
    c.Property<&S::get_uiScaleMode, &S::set_uiScaleMode>("uiScaleMode");
    c.Property<&S::get_referencePixelsPerUnit, &S::set_referencePixelsPerUnit>("referencePixelsPerUnit");
    c.Property<&S::get_scaleFactor, &S::set_scaleFactor>("scaleFactor");
    c.Property<&S::get_referenceResolution, &S::set_referenceResolution>("referenceResolution");
    c.Property<&S::get_screenMatchMode, &S::set_screenMatchMode>("screenMatchMode");
    c.Property<&S::get_matchWidthOrHeight, &S::set_matchWidthOrHeight>("matchWidthOrHeight");
    c.Property<&S::get_physicalUnit, &S::set_physicalUnit>("physicalUnit");
    c.Property<&S::get_fallbackScreenDPI, &S::set_fallbackScreenDPI>("fallbackScreenDPI");
    c.Property<&S::get_defaultSpriteDPI, &S::set_defaultSpriteDPI>("defaultSpriteDPI");
    c.Property<&S::get_dynamicPixelsPerUnit, &S::set_dynamicPixelsPerUnit>("dynamicPixelsPerUnit");
    c.Virtual<&S::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&S::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&S::Update>("Update", kMethodFamily);
    c.Virtual<&S::OnBeforeSerialize>("OnBeforeSerialize");
    c.Virtual<&S::OnAfterDeserialize>("OnAfterDeserialize");
    // Handle and its four handlers are virtual and are called through CallVirtual, so a derived
    // class can replace one and keep the others. The two writing methods registered last are plain
    // methods.
    c.Virtual<&S::Handle>("Handle", kMethodFamily);
    c.Virtual<&S::HandleWorldCanvas>("HandleWorldCanvas", kMethodFamily);
    c.Virtual<&S::HandleConstantPixelSize>("HandleConstantPixelSize", kMethodFamily);
    c.Virtual<&S::HandleScaleWithScreenSize>("HandleScaleWithScreenSize", kMethodFamily);
    c.Virtual<&S::HandleConstantPhysicalSize>("HandleConstantPhysicalSize", kMethodFamily);
    c.Method<&S::SetScaleFactor>("SetScaleFactor", kMethodFamily);
    c.Method<&S::SetReferencePixelsPerUnit>("SetReferencePixelsPerUnit", kMethodFamily);
}

namespace OrvexEngine::UI
{
namespace
{
constexpr int32_t kWorldSpaceRenderMode = 2;
// Equal to the constructor's default, so disabling a scaler that never wrote another value leaves
// the canvas untouched.
constexpr float kNeutralReferencePixelsPerUnit = 100.0f;

// The reference resolution is a divisor in ScaleForScreen, so a component too close to 0 is moved
// out to the minimum magnitude with its sign kept: -0.000003 becomes -0.00001. Zero counts as
// positive and becomes 0.00001, and larger values pass unchanged.
float KeptFromZeroComponent(float value)
{
    if (value > -CanvasScaler::kMinReferenceMagnitude && value < CanvasScaler::kMinReferenceMagnitude)
        return (value < 0.0f ? -1.0f : 1.0f) * CanvasScaler::kMinReferenceMagnitude;
    return value;
}
}

void CanvasScaler::_ctor()
{
    m_UiScaleMode = ScaleMode::ConstantPixelSize;
    m_ReferencePixelsPerUnit = 100.0f;
    m_ScaleFactor = 1.0f;
    m_ReferenceResolution = Vector2{800.0f, 600.0f};
    m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    m_MatchWidthOrHeight = 0.0f;
    m_PhysicalUnit = Unit::Points;
    m_FallbackScreenDPI = 96.0f;
    m_DefaultSpriteDPI = 96.0f;
    m_DynamicPixelsPerUnit = 1.0f;
    // Starting records for the change checks: until something else has been written, a factor of 1
    // and 100 pixels per unit count as already on the canvas.
    m_PrevScaleFactor = 1.0f;
    m_PrevReferencePixelsPerUnit = 100.0f;
}

Vector2 CanvasScaler::KeptFromZero(Vector2 value)
{
    return Vector2{KeptFromZeroComponent(value.x), KeptFromZeroComponent(value.y)};
}

// Zero and negative values are stored as 0.01. The argument order matters for NaN: the comparison
// with it is false, so std::max returns its first argument, the minimum.
void CanvasScaler::set_scaleFactor(float value) { m_ScaleFactor = std::max(kMinScaleFactor, value); }
void CanvasScaler::set_referenceResolution(Vector2 value) { m_ReferenceResolution = KeptFromZero(value); }

void CanvasScaler::OnEnable()
{
    UIBehaviour::OnEnable();
    // Looked up on every enable and before Handle runs, since Handle returns at once without a
    // canvas.
    m_Canvas = Component::GetComponent<Canvas>(this);
    HandleVirtual();
}

void CanvasScaler::OnDisable()
{
    // Puts the canvas back to a factor of 1 and 100 pixels per unit, using the same change checks
    // as the handlers. The records follow the writes, so the next enable compares its values with
    // this neutral state.
    SetScaleFactor(1.0f);
    SetReferencePixelsPerUnit(kNeutralReferencePixelsPerUnit);
    UIBehaviour::OnDisable();
}

void CanvasScaler::HandleVirtual() { xelcor::CallVirtual<&CanvasScaler::Handle>(this); }

void CanvasScaler::Handle()
{
    // Only a root canvas is scaled here; a nested one is left alone. The test of m_Canvas has to
    // come first because the later calls go through it.
    if (!OrvexEngine::Object::op_Implicit(m_Canvas) || !m_Canvas->get_isRootCanvas())
        return;
    // Tested before the scale mode, so m_UiScaleMode has no effect on a world-space canvas.
    if (int32_t(m_Canvas->get_renderMode()) == kWorldSpaceRenderMode)
    {
        xelcor::CallVirtual<&CanvasScaler::HandleWorldCanvas>(this);
        return;
    }
    switch (m_UiScaleMode)
    {
        case ScaleMode::ConstantPixelSize: xelcor::CallVirtual<&CanvasScaler::HandleConstantPixelSize>(this); break;
        case ScaleMode::ScaleWithScreenSize: xelcor::CallVirtual<&CanvasScaler::HandleScaleWithScreenSize>(this); break;
        case ScaleMode::ConstantPhysicalSize: xelcor::CallVirtual<&CanvasScaler::HandleConstantPhysicalSize>(this); break;
        default: break;
    }
}

void CanvasScaler::HandleWorldCanvas()
{
    // Neither m_ScaleFactor nor the screen size plays a part here. A dynamic value of 0 or below
    // is turned away by SetScaleFactor, and the canvas keeps its last factor.
    SetScaleFactor(m_DynamicPixelsPerUnit);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPixelSize()
{
    SetScaleFactor(m_ScaleFactor);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

float CanvasScaler::ScaleForScreen(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match)
{
    switch (mode)
    {
        case ScreenMatchMode::MatchWidthOrHeight:
        {
            // Blending the logarithms makes a doubling on one axis cancel a halving on the other.
            // A 1600 x 300 screen against 800 x 600 gives logs of 1 and -1; at a match of 0.5 the
            // average is 0 and the factor 1, where a plain average of the ratios 2 and 0.5 would
            // give 1.25.
            const float logWidth = float(std::log2(double(screen.x) / double(reference.x)));
            const float logHeight = float(std::log2(double(screen.y) / double(reference.y)));
            const float logAverage = Mathf::Lerp(logWidth, logHeight, match);
            // Undoes the logarithm, so a match of 0 gives the width ratio and 1 the height ratio:
            // 1600 x 900 against 800 x 600 gives 2 and 1.5.
            return std::pow(2.0f, logAverage);
        }
        // The smaller ratio keeps the canvas at least as large as the reference on both axes. For
        // 1600 x 900 against 800 x 600 it is 1.5, which leaves about 1067 x 600 units.
        case ScreenMatchMode::Expand: return std::min(screen.x / reference.x, screen.y / reference.y);
        // The larger ratio keeps the canvas within the reference on both axes. The same screen
        // gives 2, which leaves 800 x 450 units.
        case ScreenMatchMode::Shrink: return std::max(screen.x / reference.x, screen.y / reference.y);
        // SetScaleFactor does not write a 0, so an unknown mode leaves the last factor in place.
        default: return 0.0f;
    }
}

void CanvasScaler::HandleScaleWithScreenSize()
{
    // Read on every call, so a resized screen takes effect at the next Handle.
    const Vector2 screen{float(Screen::get_width()), float(Screen::get_height())};
    SetScaleFactor(ScaleForScreen(screen, m_ReferenceResolution, m_ScreenMatchMode, m_MatchWidthOrHeight));
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

// The constants are the number of units in one inch, so a DPI divided by one of them gives pixels
// per unit: 144 DPI in points is 144 / 72 = 2. An unknown unit is treated like inches.
float CanvasScaler::DotsPerUnit(Unit unit)
{
    switch (unit)
    {
        case Unit::Centimeters: return 2.54f;
        case Unit::Millimeters: return 25.4f;
        case Unit::Inches: return 1.0f;
        case Unit::Points: return 72.0f;
        case Unit::Picas: return 6.0f;
        default: return 1.0f;
    }
}

// A stored sprite DPI of 0 would divide by zero: the reference pixels per unit are then left alone.
void CanvasScaler::HandleConstantPhysicalSize()
{
    const float screenDPI = Screen::get_dpi();
    // A reported DPI of exactly 0 is taken as not known, and the fallback setting stands in for
    // it.
    const float dpi = screenDPI == 0.0f ? m_FallbackScreenDPI : screenDPI;
    const float targetDPI = DotsPerUnit(m_PhysicalUnit);
    SetScaleFactor(dpi / targetDPI);
    // With the default settings this gives 100 * 72 / 96 = 75 reference pixels per unit.
    if (m_DefaultSpriteDPI != 0.0f)
        SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit * targetDPI / m_DefaultSpriteDPI);
}

// A factor that is not finite or not above 0 (a zero screen size, damaged data) is not written.
void CanvasScaler::SetScaleFactor(float value)
{
    // The value is compared with this scaler's own record, not with the canvas. The record moves
    // only after a write, so a value turned away here is tried again on the next call.
    if (value == m_PrevScaleFactor || !std::isfinite(value) || !(value > 0.0f) || !OrvexEngine::Object::op_Implicit(m_Canvas))
        return;
    m_Canvas->set_scaleFactor(value);
    m_PrevScaleFactor = value;
}

void CanvasScaler::SetReferencePixelsPerUnit(float value)
{
    // As with the factor, the record changes only together with a write, so a value that arrives
    // while there is no canvas is not taken for written.
    if (value == m_PrevReferencePixelsPerUnit || !OrvexEngine::Object::op_Implicit(m_Canvas))
        return;
    m_Canvas->set_referencePixelsPerUnit(value);
    m_PrevReferencePixelsPerUnit = value;
}
}
