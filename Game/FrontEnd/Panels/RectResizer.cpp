/*
 * Picks shrinking or growing by comparing areas, then eases both dimensions together in a
 * coroutine that ends by setting the exact target size. The routines read the target fields as
 * they run, so ResizeTo stores them before starting one, and a later request also steers a routine
 * still running.
 */
#include "Game/FrontEnd/Panels/RectResizer.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Vector2.h"

XELCOR_DEFINE_CLASS(Game::RectResizer, GameScripts::kGameAssemblyName, "", "RectResizer", OrvexEngine::MonoBehaviour)
{
    using Game::RectResizer;
    c.Flags(kTypeAttributePublic);
    c.Field<&RectResizer::speed>("speed");
    c.Field<&RectResizer::targetWidth>("targetWidth");
    c.Field<&RectResizer::targetHeight>("targetHeight");
    c.Field<&RectResizer::startWidth>("startWidth");
    c.Field<&RectResizer::startHeight>("startHeight");
    c.Method<&RectResizer::ResizeTo>("ResizeTo");
}

namespace Game
{
namespace
{
using OrvexEngine::RectTransform;
using OrvexEngine::Vector2;

constexpr float kResizeTolerance = 0.01f;

float AreaOf(Vector2 size)
{
    return size.x * size.y;
}
}

void RectResizer::ResizeTo(RectTransform* rect, float width, float height)
{
    const Vector2 size = xelcor::NullCheck(rect)->get_sizeDelta();
    startWidth = size.x;
    startHeight = size.y;
    targetWidth = width;
    targetHeight = height;
    const float targetArea = width * height;
    // From 480 by 246 (area 118080) to 0 by 0 shrinks; from 0 by 0 to 480 by 150 (area 72000)
    // grows.
    if (AreaOf(size) > targetArea)
        StartCoroutine(Quillomar::Routine(ShrinkSteps(this, rect)));
    else if (targetArea > AreaOf(size))
        StartCoroutine(Quillomar::Routine(GrowSteps(this, rect)));
}

XELCOR_ITERATOR xelcor::Iterator RectResizer::ShrinkSteps(RectResizer* resizer, RectTransform* rect)
{
    while (AreaOf(rect->get_sizeDelta()) > resizer->targetWidth * resizer->targetHeight + kResizeTolerance)
    {
        resizer->StepTowardTarget(rect);
        co_yield nullptr;
    }
    // The exact size is set before hiding, so the next growth starts from the target and not from
    // a remainder.
    resizer->SnapToTarget(rect);
    rect->get_gameObject()->SetActive(false);
}

XELCOR_ITERATOR xelcor::Iterator RectResizer::GrowSteps(RectResizer* resizer, RectTransform* rect)
{
    rect->get_gameObject()->SetActive(true);
    // Width alone ends the growth, at 479.99 for a target of 480; if the width is there already,
    // the loop is skipped and the height is set in one step.
    while (rect->get_sizeDelta().x < resizer->targetWidth - kResizeTolerance)
    {
        resizer->StepTowardTarget(rect);
        co_yield nullptr;
    }
    resizer->SnapToTarget(rect);
}

void RectResizer::StepTowardTarget(RectTransform* rect)
{
    rect->set_sizeDelta(Vector2::Lerp(rect->get_sizeDelta(), Vector2{targetWidth, targetHeight}, EaseFactor(speed)));
}

void RectResizer::SnapToTarget(RectTransform* rect)
{
    rect->set_sizeDelta(Vector2{targetWidth, targetHeight});
}
}
