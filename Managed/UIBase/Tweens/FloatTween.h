#pragma once

// A float moving from a start value to a target value: a value record that a TweenRunner plays,
// sending each intermediate value to its callback.

#include "Managed/EngineAPI/Events/SerializedEvent.h"

namespace OrvexEngine::UI
{
struct FloatTweenCallback : Events::SerializedEvent<float>
{
    XELCOR_MANAGED_CLASS();
    static FloatTweenCallback* New();
};

struct FloatTween
{
    FloatTweenCallback* m_Target;
    float m_StartValue;
    float m_TargetValue;
    float m_Duration;
    bool m_IgnoreTimeScale;

    XELCOR_MANAGED_CLASS();

    float get_startValue() { return m_StartValue; }
    void set_startValue(float value) { m_StartValue = value; }
    float get_targetValue() { return m_TargetValue; }
    void set_targetValue(float value) { m_TargetValue = value; }
    float get_duration() { return m_Duration; }
    void set_duration(float value) { m_Duration = value; }
    bool get_ignoreTimeScale() { return m_IgnoreTimeScale; }
    void set_ignoreTimeScale(bool value) { m_IgnoreTimeScale = value; }

    void TweenValue(float floatPercentage);
    void AddOnChangedCallback(Events::EventAction<float>* callback);
    bool GetIgnoreTimescale() { return m_IgnoreTimeScale; }
    float GetDuration() { return m_Duration; }
    bool ValidTarget() { return m_Target != nullptr; }
};
}
