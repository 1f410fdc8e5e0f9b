#pragma once

// Decides a root canvas's scale factor and reference pixels per unit every frame: a constant
// factor, a factor from the screen against a reference resolution, or one from the screen's
// dots per inch; a world-space canvas gets the factor for its dynamic bitmaps. The canvas is
// written only when a value changed, and never with a factor that is not finite and above 0.

#include <cstdint>

#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/UIBase/Behaviour/UIBehaviour.h"

namespace OrvexEngine
{
struct Canvas;
}

namespace OrvexEngine::UI
{
struct CanvasScaler : EventSystems::UIBehaviour
{
    enum class ScaleMode : int32_t
    {
        ConstantPixelSize = 0,
        ScaleWithScreenSize = 1,
        ConstantPhysicalSize = 2,
    };
    enum class ScreenMatchMode : int32_t
    {
        MatchWidthOrHeight = 0,
        Expand = 1,
        Shrink = 2,
    };
    enum class Unit : int32_t
    {
        Centimeters = 0,
        Millimeters = 1,
        Inches = 2,
        Points = 3,
        Picas = 4,
    };

    // Reference resolution components are kept at least this far from 0.
    static constexpr float kMinReferenceMagnitude = 0.00001f;
    static constexpr float kMinScaleFactor = 0.01f;

    ScaleMode m_UiScaleMode;
    float m_ReferencePixelsPerUnit;
    float m_ScaleFactor;
    Vector2 m_ReferenceResolution;
    ScreenMatchMode m_ScreenMatchMode;
    float m_MatchWidthOrHeight;
    Unit m_PhysicalUnit;
    float m_FallbackScreenDPI;
    float m_DefaultSpriteDPI;
    float m_DynamicPixelsPerUnit;
    Canvas* m_Canvas;
    float m_PrevScaleFactor;
    float m_PrevReferencePixelsPerUnit;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    ScaleMode get_uiScaleMode() { return m_UiScaleMode; }
    void set_uiScaleMode(ScaleMode value) { m_UiScaleMode = value; }
    float get_referencePixelsPerUnit() { return m_ReferencePixelsPerUnit; }
    void set_referencePixelsPerUnit(float value) { m_ReferencePixelsPerUnit = value; }
    float get_scaleFactor() { return m_ScaleFactor; }
    void set_scaleFactor(float value);
    Vector2 get_referenceResolution() { return m_ReferenceResolution; }
    void set_referenceResolution(Vector2 value);
    ScreenMatchMode get_screenMatchMode() { return m_ScreenMatchMode; }
    void set_screenMatchMode(ScreenMatchMode value) { m_ScreenMatchMode = value; }
    float get_matchWidthOrHeight() { return m_MatchWidthOrHeight; }
    void set_matchWidthOrHeight(float value) { m_MatchWidthOrHeight = value; }
    Unit get_physicalUnit() { return m_PhysicalUnit; }
    void set_physicalUnit(Unit value) { m_PhysicalUnit = value; }
    float get_fallbackScreenDPI() { return m_FallbackScreenDPI; }
    void set_fallbackScreenDPI(float value) { m_FallbackScreenDPI = value; }
    float get_defaultSpriteDPI() { return m_DefaultSpriteDPI; }
    void set_defaultSpriteDPI(float value) { m_DefaultSpriteDPI = value; }
    float get_dynamicPixelsPerUnit() { return m_DynamicPixelsPerUnit; }
    void set_dynamicPixelsPerUnit(float value) { m_DynamicPixelsPerUnit = value; }

    void OnEnable();
    void OnDisable();
    void Update() { HandleVirtual(); }
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() { m_ReferenceResolution = KeptFromZero(m_ReferenceResolution); }

    // The virtual slots, in order.
    void Handle();
    void HandleWorldCanvas();
    void HandleConstantPixelSize();
    void HandleScaleWithScreenSize();
    void HandleConstantPhysicalSize();

    void SetScaleFactor(float value);
    void SetReferencePixelsPerUnit(float value);

    // The scale a screen gets against the reference resolution; 0 for an unknown mode.
    static float ScaleForScreen(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match);
    // Dots per physical unit; 1 for an unknown unit.
    static float DotsPerUnit(Unit unit);
    static Vector2 KeptFromZero(Vector2 value);

private:
    void HandleVirtual();
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::UI::CanvasScaler::ScaleMode);
XELCOR_MANAGED_ENUM(OrvexEngine::UI::CanvasScaler::ScreenMatchMode);
XELCOR_MANAGED_ENUM(OrvexEngine::UI::CanvasScaler::Unit);
