/*
 * Moves a rectangle toward a target while shrinking its size toward zero. Start finds the
 * rectangle, SetTarget stores the goal and sets the active flag, and Update does nothing until
 * that flag is set. Each step starts from the rectangle's present position and size, so progress
 * lives in the rectangle itself.
 */
#include "Game/FrontEnd/Widgets/ShrinkToTarget.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Vector2.h"

XELCOR_DEFINE_CLASS(Game::ShrinkToTarget, GameScripts::kGameAssemblyName, "", "ShrinkToTarget", OrvexEngine::MonoBehaviour)
{
    using Game::ShrinkToTarget;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShrinkToTarget::targetX>("targetX");
    c.Field<&ShrinkToTarget::targetY>("targetY");
    c.Field<&ShrinkToTarget::active>("active");
    c.Field<&ShrinkToTarget::currentY>("currentY");
    c.Field<&ShrinkToTarget::currentX>("currentX");
    c.Field<&ShrinkToTarget::speedY>("speedY");
    c.Field<&ShrinkToTarget::speedX>("speedX");
    c.Field<&ShrinkToTarget::rect>("rect");
    c.Constructor<&ShrinkToTarget::_ctor>();
    c.Method<&ShrinkToTarget::Start>("Start", kMethodPrivate);
    c.Method<&ShrinkToTarget::SetTarget>("SetTarget");
    c.Method<&ShrinkToTarget::Update>("Update", kMethodPrivate);
}

namespace Game
{
using OrvexEngine::Mathf;
using OrvexEngine::Vector2;

void ShrinkToTarget::_ctor()
{
    // The two speeds give each axis its own easing factor, so the path bends when both axes have
    // some way to go.
    speedY = 10.0f;
    speedX = 5.0f;
}

void ShrinkToTarget::Start()
{
    rect = GetComponent<OrvexEngine::RectTransform>();
}

void ShrinkToTarget::SetTarget(float x, float y)
{
    // A second call during the flight redirects it from where the rectangle is. This touches only
    // plain fields, so it can be called before Start has found the rectangle.
    targetX = x;
    targetY = y;
    active = true;
}

void ShrinkToTarget::Update()
{
    // Nothing in this class clears the flag, so the easing goes on for as long as Update runs
    // after the first SetTarget.
    if (!active)
        return;
    OrvexEngine::RectTransform* flown = xelcor::NullCheck(rect);
    const Vector2 position = flown->get_anchoredPosition();
    // If the factor is 0.2, a y of 0 with a target of 100 moves to 20 and then to 36: the steps
    // shorten as the target nears. currentX and currentY hold the result, but the next step reads
    // the rectangle again.
    currentY = Mathf::Lerp(position.y, targetY, EaseFactor(speedY));
    currentX = Mathf::Lerp(position.x, targetX, EaseFactor(speedX));
    flown->set_anchoredPosition(Vector2{currentX, currentY});
    // The size shares the factor of x, so it shrinks at the pace of the sideways movement and not
    // of the faster y.
    flown->set_sizeDelta(Vector2::Lerp(flown->get_sizeDelta(), Vector2::get_zero(), EaseFactor(speedX)));
}
}
