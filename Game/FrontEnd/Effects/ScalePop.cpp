/*
 * Animates the x scale with one of two coroutines, chosen at start by `collapsed`. Start asks for
 * the routine by name, Collapse and Expand wrap the private iterators, and those change the scale
 * a step per frame. Collapsing hands over to the companion when it is done, and expanding hides
 * the companion before it grows.
 */
#include "Game/FrontEnd/Effects/ScalePop.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/FrontEnd/NamedOperations.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::ScalePop, GameScripts::kGameAssemblyName, "", "ScalePop", OrvexEngine::MonoBehaviour)
{
    using Game::ScalePop;
    c.Flags(kTypeAttributePublic);
    c.Field<&ScalePop::link>("link");
    c.Field<&ScalePop::companion>("companion");
    c.Field<&ScalePop::collapsed>("collapsed");
    c.Method<&ScalePop::Start>("Start", kMethodPrivate);
    // Start asks for the routines by these names, so both sides use the same constants.
    c.Method<&ScalePop::Collapse>(ScalePop::kCollapseRoutine);
    c.Method<&ScalePop::Expand>(ScalePop::kExpandRoutine);
}

namespace Game
{
namespace
{
constexpr float kCollapseDelay = 0.25f;
constexpr float kCollapsedX = 0.1f;
constexpr float kCollapseRate = 5.0f;
constexpr float kExpandedX = 50.0f;
constexpr float kExpandTolerance = 0.01f;
constexpr float kExpandRate = 20.0f;
}

void ScalePop::Start()
{
    StartRoutineByName(this, collapsed ? kExpandRoutine : kCollapseRoutine);
}

System::Collections::IEnumerator* ScalePop::Collapse()
{
    return Routine(CollapseSteps(this));
}

System::Collections::IEnumerator* ScalePop::Expand()
{
    return Routine(ExpandSteps(this));
}

float ScalePop::ScaleX()
{
    return get_transform()->get_localScale().x;
}

void ScalePop::SetScaleX(float x)
{
    OrvexEngine::Vector3 scale = get_transform()->get_localScale();
    scale.x = x;
    get_transform()->set_localScale(scale);
}

XELCOR_ITERATOR xelcor::Iterator ScalePop::CollapseSteps(ScalePop* pop)
{
    co_yield Waits::Seconds(kCollapseDelay);
    // Easing toward 0 only gets nearer to it, so the loop ends once x is below 0.1, not at 0.
    while (pop->ScaleX() >= kCollapsedX)
    {
        pop->SetScaleX(OrvexEngine::Mathf::Lerp(pop->ScaleX(), 0.0f, EaseFactor(kCollapseRate)));
        co_yield nullptr;
    }
    SetFieldByName(pop->link, kLinkFlagField, false);
    xelcor::NullCheck(pop->companion)->SetActive(true);
    pop->collapsed = true;
    // The object hides itself last, after the link, the companion and `collapsed` are up to date.
    pop->get_gameObject()->SetActive(false);
}

XELCOR_ITERATOR xelcor::Iterator ScalePop::ExpandSteps(ScalePop* pop)
{
    xelcor::NullCheck(pop->companion)->SetActive(false);
    // The loop runs while x is at most 49.99 and leaves it just short of 50, which easing alone
    // might not reach.
    while (pop->ScaleX() <= kExpandedX - kExpandTolerance)
    {
        pop->SetScaleX(OrvexEngine::Mathf::Lerp(pop->ScaleX(), kExpandedX, EaseFactor(kExpandRate)));
        co_yield nullptr;
    }
}
}
