/*
 * Runs a two-leg move as a small state machine driven by Update. The moving flags name the current
 * leg and the done flags the finished ones; each leg, on finishing, clears its own moving flag and
 * sets the other's, so whichever goes first leads to the other. With both done, the next Update
 * falls through to Arrive, which resets all four flags. MoveTo needs the rect that Start fetches,
 * and each step reads its target afresh.
 */
#include "Game/FrontEnd/Panels/MarkerMover.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::MarkerMover, GameScripts::kGameAssemblyName, "", "MarkerMover", OrvexEngine::MonoBehaviour)
{
    using Game::MarkerMover;
    c.Flags(kTypeAttributePublic);
    c.Field<&MarkerMover::rect>("rect");
    c.Field<&MarkerMover::xDone>("xDone");
    c.Field<&MarkerMover::yDone>("yDone");
    c.Field<&MarkerMover::mapScreen>("mapScreen");
    c.Field<&MarkerMover::movingX>("movingX");
    c.Field<&MarkerMover::movingY>("movingY");
    c.Field<&MarkerMover::targetX>("targetX");
    c.Field<&MarkerMover::targetY>("targetY");
    c.Field<&MarkerMover::speed>("speed");
    c.Field<&MarkerMover::alternateReport>("alternateReport");
    c.Field<&MarkerMover::reportBlocked>("reportBlocked");
    c.Field<&MarkerMover::reported>("reported");
    c.Method<&MarkerMover::Start>("Start", kMethodPrivate);
    c.Method<&MarkerMover::MoveTo>("MoveTo");
    c.Method<&MarkerMover::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Mathf;
using OrvexEngine::Vector2;

constexpr float kHorizontalArrival = 0.01f;
constexpr float kVerticalArrival = 0.1f;

// Upward targets from below the axis go up first; every other target with y not 0 goes across
// first, and a target on the axis goes vertically first.
bool HorizontalFirst(float targetY, float currentY)
{
    if (targetY < 0.0f)
        return true;
    // A marker at y -2 with a target of 3 goes up first; one at 0 or above goes across first.
    if (targetY > 0.0f)
        return currentY >= 0.0f;
    return false;
}
}

void MarkerMover::Start()
{
    rect = GetComponent<OrvexEngine::RectTransform>();
}

void MarkerMover::MoveTo(float x, float y)
{
    if (alternateReport && !reportBlocked)
    {
        OrvexEngine::Component* found = GetComponent(System::String::FromUtf8(Names::kPawnMarkerClass));
        auto* sibling = xelcor::IsInstance<OrvexEngine::Behaviour>(reinterpret_cast<XelcorObject*>(found));
        if (OrvexEngine::Object::op_Implicit(sibling))
            sibling->set_enabled(false);
    }
    targetX = x;
    targetY = y;
    // A new target drops any move under way: all four flags start over, and the legs begin from
    // where the marker stands.
    movingX = movingY = xDone = yDone = false;
    if (HorizontalFirst(y, xelcor::NullCheck(rect)->get_anchoredPosition().y))
        movingX = true;
    else
        movingY = true;
}

// One leg's step, or the arrival, a frame.
void MarkerMover::Update()
{
    // MoveTo and the two steps leave exactly one moving flag set, so this is logged only after a
    // write from outside them.
    if (movingX && movingY)
        OrvexEngine::Debug::Log(System::String::FromUtf8(kBothLegsLog));
    if (movingX && !xDone)
        StepHorizontally();
    else if (movingY && !yDone)
        StepVertically();
    else if (xDone && yDone)
        Arrive();
}

void MarkerMover::StepHorizontally()
{
    const Vector2 position = xelcor::NullCheck(rect)->get_anchoredPosition();
    const Vector2 next{Mathf::Lerp(position.x, targetX, EaseFactor(speed)), position.y};
    rect->set_anchoredPosition(next);
    // Both points share next.y, so the distance is the x gap alone; a remainder of up to 0.01
    // stays until Arrive places the marker exactly.
    if (Vector2::Distance(next, Vector2{targetX, next.y}) > kHorizontalArrival)
        return;
    movingX = false;
    movingY = true;
    xDone = true;
}

void MarkerMover::StepVertically()
{
    const Vector2 position = xelcor::NullCheck(rect)->get_anchoredPosition();
    const Vector2 next{position.x, Mathf::Lerp(position.y, targetY, EaseFactor(speed))};
    rect->set_anchoredPosition(next);
    if (Vector2::Distance(next, Vector2{next.x, targetY}) > kVerticalArrival)
        return;
    movingX = true;
    movingY = false;
    yDone = true;
}

void MarkerMover::Arrive()
{
    // Reset before the report: a handler that calls MoveTo at once would otherwise have its new
    // flags wiped.
    movingX = movingY = xDone = yDone = false;
    xelcor::NullCheck(rect)->set_anchoredPosition(Vector2{targetX, targetY});
    if (!alternateReport)
    {
        CallByName(mapScreen, Names::kPawnArrivedMethod);
    }
    else if (!reportBlocked)
    {
        // Set before the call, so the handler already sees it; a blocked report leaves it
        // unchanged and calls nothing.
        reported = true;
        CallByName(mapScreen, Names::kPawnArrivedAlternateMethod);
    }
}
}
