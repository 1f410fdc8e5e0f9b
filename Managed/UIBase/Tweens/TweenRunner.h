#pragma once

// Plays one tween at a time as a coroutine on a host behaviour. Starting a tween stops the one
// running, which keeps the value it had reached; a host that is not active in the hierarchy
// gets the end value at once.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Platform/Xelcor/Runtime.h"

namespace OrvexEngine::UI
{
// The warning of a runner used before Init gave it a host.
void WarnTweenRunnerWithoutHost();

template <typename T>
struct TweenRunner : System::Object
{
    MonoBehaviour* m_CoroutineContainer;
    System::Collections::IEnumerator* m_Tween;

    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<TweenRunner, T>(kUIImageName, "OrvexEngine.UI.CoroutineTween", "TweenRunner`1");
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<TweenRunner, System::Object>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<TweenRunner>& c)
    {
        c.Flags(kTypeAttributePublic);
        c.template Field<&TweenRunner::m_CoroutineContainer>("m_CoroutineContainer", kFieldFamily);
        c.template Field<&TweenRunner::m_Tween>("m_Tween", kFieldFamily);
        c.template Constructor<&TweenRunner::_ctor>();
        c.template Method<&TweenRunner::Init>("Init");
        c.template Method<&TweenRunner::StartTween>("StartTween");
    }

    static TweenRunner* New() { return xelcor::New<TweenRunner>(); }
    void _ctor() {}

    void Init(MonoBehaviour* coroutineContainer) { m_CoroutineContainer = coroutineContainer; }

    void StartTween(T info)
    {
        if (OrvexEngine::Object::op_Equality(m_CoroutineContainer, nullptr))
        {
            WarnTweenRunnerWithoutHost();
            return;
        }
        if (m_Tween != nullptr)
        {
            m_CoroutineContainer->StopCoroutine(m_Tween);
            m_Tween = nullptr;
        }
        if (!m_CoroutineContainer->get_gameObject()->get_activeInHierarchy())
        {
            info.TweenValue(1.0f);
            return;
        }
        m_Tween = reinterpret_cast<System::Collections::IEnumerator*>(System::Collections::IteratorEnumerator::Create(Start(info)));
        m_CoroutineContainer->StartCoroutine(m_Tween);
    }

    // The coroutine over its own copy of the tween: values every frame until the elapsed time
    // reaches the duration, then the end value once more.
    XELCOR_ITERATOR static xelcor::Iterator Start(T tweenInfo)
    {
        if (!tweenInfo.ValidTarget())
            co_return;
        float elapsedTime = 0.0f;
        while (elapsedTime < tweenInfo.GetDuration())
        {
            elapsedTime += tweenInfo.GetIgnoreTimescale() ? Time::get_unscaledDeltaTime() : Time::get_deltaTime();
            tweenInfo.TweenValue(Mathf::Clamp01(elapsedTime / tweenInfo.GetDuration()));
            co_yield nullptr;
        }
        tweenInfo.TweenValue(1.0f);
    }
};
}
