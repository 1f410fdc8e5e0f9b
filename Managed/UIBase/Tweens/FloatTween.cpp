/*
 * Describes the float tween types to the managed runtime and sends interpolated values to the
 * listeners of a tween. The first listener creates the callback object, and until then TweenValue
 * does nothing. The tween holds no elapsed time, so the caller of TweenValue decides the pace and
 * passes the progress in.
 */
#include "Managed/UIBase/Tweens/FloatTween.h"

#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::FloatTweenCallback, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI.CoroutineTween",
                    "FloatTweenCallback", OrvexEngine::Events::SerializedEvent<float>)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<&OrvexEngine::UI::FloatTweenCallback::_ctor>();
}

// Registered as a value type, so managed code copies the whole record on assignment; only the
// callback object behind m_Target is shared between copies.
XELCOR_DEFINE_CLASS(OrvexEngine::UI::FloatTween, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI.CoroutineTween", "FloatTween",
                    System::ValueType)
{
    using OrvexEngine::UI::FloatTween;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&FloatTween::m_Target>("m_Target", kFieldPrivate);
    c.Field<&FloatTween::m_StartValue>("m_StartValue", kFieldPrivate);
    c.Field<&FloatTween::m_TargetValue>("m_TargetValue", kFieldPrivate);
    c.Field<&FloatTween::m_Duration>("m_Duration", kFieldPrivate);
    c.Field<&FloatTween::m_IgnoreTimeScale>("m_IgnoreTimeScale", kFieldPrivate);
    c.Method<&FloatTween::TweenValue>("TweenValue");
    c.Method<&FloatTween::AddOnChangedCallback>("AddOnChangedCallback");
    c.Method<&FloatTween::GetIgnoreTimescale>("GetIgnoreTimescale");
    c.Method<&FloatTween::GetDuration>("GetDuration");
    c.Method<&FloatTween::ValidTarget>("ValidTarget");
    c.Property<&FloatTween::get_startValue, &FloatTween::set_startValue>("startValue");
    c.Property<&FloatTween::get_targetValue, &FloatTween::set_targetValue>("targetValue");
    c.Property<&FloatTween::get_duration, &FloatTween::set_duration>("duration");
    c.Property<&FloatTween::get_ignoreTimeScale, &FloatTween::set_ignoreTimeScale>("ignoreTimeScale");
}

namespace OrvexEngine::UI
{
FloatTweenCallback* FloatTweenCallback::New()
{
    // The raw object is cast to the event type and constructed here, before anything can add a
    // listener to it.
    auto* callback = reinterpret_cast<FloatTweenCallback*>(xelcor::NewObject(Class()));
    callback->_ctor();
    return callback;
}

void FloatTween::TweenValue(float floatPercentage)
{
    if (!ValidTarget())
        return;
    // Going from 2 to 6, a percentage of 0.25 sends 3 and a percentage of 1 sends 6.
    m_Target->InvokeWith(Mathf::Lerp(m_StartValue, m_TargetValue, floatPercentage));
}

void FloatTween::AddOnChangedCallback(Events::EventAction<float>* callback)
{
    // Later calls reuse the existing event, so a second listener is added beside the first and
    // does not replace it.
    if (m_Target == nullptr)
        m_Target = FloatTweenCallback::New();
    m_Target->AddListener(callback);
}
}
