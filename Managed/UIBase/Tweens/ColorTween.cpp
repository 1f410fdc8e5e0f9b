/*
 * Describes the colour tween types to the managed runtime and computes the colour that a tween
 * sends at each step. A tween is set up through its properties, gets its callback object with the
 * first listener, and is then played by repeated TweenValue calls. Without a callback object it
 * stays silent.
 */
#include "Managed/UIBase/Tweens/ColorTween.h"

#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_ENUM(OrvexEngine::UI::ColorTweenMode, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI.CoroutineTween",
                   "ColorTweenMode")
{
    // The numbers repeat those of the C++ enum and have to change together with it.
    c.EnumValue("All", 0);
    c.EnumValue("RGB", 1);
    c.EnumValue("Alpha", 2);
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::ColorTweenCallback, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI.CoroutineTween",
                    "ColorTweenCallback", OrvexEngine::Events::SerializedEvent<OrvexEngine::Color>)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<&OrvexEngine::UI::ColorTweenCallback::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::ColorTween, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI.CoroutineTween", "ColorTween",
                    System::ValueType)
{
    using OrvexEngine::UI::ColorTween;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&ColorTween::m_Target>("m_Target", kFieldPrivate);
    c.Field<&ColorTween::m_StartColor>("m_StartColor", kFieldPrivate);
    c.Field<&ColorTween::m_TargetColor>("m_TargetColor", kFieldPrivate);
    c.Field<&ColorTween::m_TweenMode>("m_TweenMode", kFieldPrivate);
    c.Field<&ColorTween::m_Duration>("m_Duration", kFieldPrivate);
    c.Field<&ColorTween::m_IgnoreTimeScale>("m_IgnoreTimeScale", kFieldPrivate);
    c.Method<&ColorTween::TweenValue>("TweenValue");
    c.Method<&ColorTween::AddOnChangedCallback>("AddOnChangedCallback");
    c.Method<&ColorTween::GetIgnoreTimescale>("GetIgnoreTimescale");
    c.Method<&ColorTween::GetDuration>("GetDuration");
    c.Method<&ColorTween::ValidTarget>("ValidTarget");
    c.Property<&ColorTween::get_startColor, &ColorTween::set_startColor>("startColor");
    c.Property<&ColorTween::get_targetColor, &ColorTween::set_targetColor>("targetColor");
    c.Property<&ColorTween::get_tweenMode, &ColorTween::set_tweenMode>("tweenMode");
    c.Property<&ColorTween::get_duration, &ColorTween::set_duration>("duration");
    c.Property<&ColorTween::get_ignoreTimeScale, &ColorTween::set_ignoreTimeScale>("ignoreTimeScale");
}

namespace OrvexEngine::UI
{
ColorTweenCallback* ColorTweenCallback::New()
{
    // NewObject is followed by an explicit constructor call, so a caller gets a constructed event.
    auto* callback = reinterpret_cast<ColorTweenCallback*>(xelcor::NewObject(Class()));
    callback->_ctor();
    return callback;
}

void ColorTween::TweenValue(float floatPercentage)
{
    if (!ValidTarget())
        return;
    // All four channels are blended first, then the fixed ones are put back from the start colour.
    // From (1, 0, 0, 1) to (0, 0, 1, 0) at 0.5 the blend is (0.5, 0, 0.5, 0.5); RGB mode sends
    // (0.5, 0, 0.5, 1) and Alpha mode sends (1, 0, 0, 0.5).
    Color blended = Color::Lerp(m_StartColor, m_TargetColor, floatPercentage);
    if (m_TweenMode == ColorTweenMode::RGB)
        blended.a = m_StartColor.a;
    else if (m_TweenMode == ColorTweenMode::Alpha)
    {
        blended.r = m_StartColor.r;
        blended.g = m_StartColor.g;
        blended.b = m_StartColor.b;
    }
    m_Target->InvokeWith(blended);
}

void ColorTween::AddOnChangedCallback(Events::EventAction<Color>* callback)
{
    // Created on first use. The tween is a plain record, so a copy made before this point keeps a
    // null target and sends nothing, while a copy made afterwards shares the same callback object
    // and its listeners.
    if (m_Target == nullptr)
        m_Target = ColorTweenCallback::New();
    m_Target->AddListener(callback);
}
}
