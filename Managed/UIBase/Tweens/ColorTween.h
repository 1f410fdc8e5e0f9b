#pragma once

// A colour fading from a start colour to a target colour: a value record that a TweenRunner
// plays, sending each intermediate colour to its callback. The mode picks the channels that move.

#include <cstdint>

#include "Managed/EngineAPI/Events/SerializedEvent.h"
#include "Managed/EngineAPI/Math/Color.h"

namespace OrvexEngine::UI
{
enum class ColorTweenMode : int32_t
{
    All = 0,
    RGB = 1,    // alpha stays at the start alpha
    Alpha = 2,  // r, g and b stay at the start colour's
};

struct ColorTweenCallback : Events::SerializedEvent<Color>
{
    XELCOR_MANAGED_CLASS();
    static ColorTweenCallback* New();
};

struct ColorTween
{
    ColorTweenCallback* m_Target;
    Color m_StartColor;
    Color m_TargetColor;
    ColorTweenMode m_TweenMode;
    float m_Duration;
    bool m_IgnoreTimeScale;

    XELCOR_MANAGED_CLASS();

    Color get_startColor() { return m_StartColor; }
    void set_startColor(Color value) { m_StartColor = value; }
    Color get_targetColor() { return m_TargetColor; }
    void set_targetColor(Color value) { m_TargetColor = value; }
    ColorTweenMode get_tweenMode() { return m_TweenMode; }
    void set_tweenMode(ColorTweenMode value) { m_TweenMode = value; }
    float get_duration() { return m_Duration; }
    void set_duration(float value) { m_Duration = value; }
    bool get_ignoreTimeScale() { return m_IgnoreTimeScale; }
    void set_ignoreTimeScale(bool value) { m_IgnoreTimeScale = value; }

    // Sends the blend at percentage (clamped to 0..1) to the callback; nothing without one.
    void TweenValue(float floatPercentage);
    void AddOnChangedCallback(Events::EventAction<Color>* callback);
    bool GetIgnoreTimescale() { return m_IgnoreTimeScale; }
    float GetDuration() { return m_Duration; }
    bool ValidTarget() { return m_Target != nullptr; }
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::UI::ColorTweenMode);
