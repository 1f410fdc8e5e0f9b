/*
 * Reads the current touches and keeps the result in public fields for other components.
 * ProcessTouches passes them one by one to ReadTouch, which treats a lone touch as steering and
 * one of several as a possible press or release for the PlayerAttackController. UpdateScreenSide
 * and UpdateHold work from what was read, so they have to run after it. Two coroutines share the
 * double tap: ReleaseWindowRoutine opens a short window after a lift, and DoubleTapRoutine uses
 * the power if the next tap falls inside it.
 */
#include "Game/Gameplay/Input/TouchInputController.h"

#include "Game/FrontEnd/AttackCharges.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Screen.h"
#include "Managed/EngineAPI/Time.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::TouchInputController, GameScripts::kGameAssemblyName, "", "TouchInputController",
                    OrvexEngine::MonoBehaviour)
{
    using Game::TouchInputController;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&TouchInputController::inputCamera>("inputCamera");
    c.Field<&TouchInputController::holdLevel>("holdLevel", kState);
    c.Field<&TouchInputController::holdRamp>("holdRamp", kState);
    c.Field<&TouchInputController::holdTarget>("holdTarget");
    c.Field<&TouchInputController::holdRiseRate>("holdRiseRate");
    c.Field<&TouchInputController::holdFallRate>("holdFallRate");
    c.Field<&TouchInputController::releaseWindow>("releaseWindow");
    c.Field<&TouchInputController::halfScreenWidth>("halfScreenWidth", kState);
    c.Field<&TouchInputController::primaryFingerId>("primaryFingerId", kState);
    c.Field<&TouchInputController::secondaryFingerId>("secondaryFingerId", kState);
    c.Field<&TouchInputController::onLeftHalf>("onLeftHalf", kState);
    c.Field<&TouchInputController::touching>("touching", kState);
    c.Field<&TouchInputController::secondaryHeld>("secondaryHeld", kState);
    c.Field<&TouchInputController::powerInProgress>("powerInProgress", kState);
    c.Field<&TouchInputController::recentlyReleased>("recentlyReleased", kState);
    c.Field<&TouchInputController::doubleTapEnabled>("doubleTapEnabled");
    c.Field<&TouchInputController::chargeEnabled>("chargeEnabled");
    c.Field<&TouchInputController::inputEnabled>("inputEnabled");
    c.Field<&TouchInputController::secondaryDisabled>("secondaryDisabled");
    c.Field<&TouchInputController::powerBlocked>("powerBlocked");
    c.Field<&TouchInputController::touchPoint>("touchPoint", kState);
    c.Field<&TouchInputController::lastScreenPosition>("lastScreenPosition", kState);
    c.Field<&TouchInputController::paused>("paused");
    c.Field<&TouchInputController::attackController>("attackController");
    c.Field<&TouchInputController::powerMeter>("powerMeter");
    c.Field<&TouchInputController::powerUsed>("powerUsed", kState);
    c.Constructor<&TouchInputController::_ctor>();
    c.Method<&TouchInputController::Start>("Start");
    c.Method<&TouchInputController::Update>("Update");
    c.Method<&TouchInputController::ProcessTouches>("ProcessTouches");
    c.Method<&TouchInputController::UpdateScreenSide>("UpdateScreenSide");
    c.Method<&TouchInputController::UpdateHold>("UpdateHold");
    c.Method<&TouchInputController::DoubleTapRoutine>("DoubleTapRoutine");
    c.Method<&TouchInputController::ReleaseWindowRoutine>("ReleaseWindowRoutine");
}

namespace Game
{
namespace
{
using OrvexEngine::Input;
using OrvexEngine::Touch;
using OrvexEngine::TouchPhase;
using OrvexEngine::Vector3;

// Touches are published in a viewport space this many units wide and high.
constexpr float kTouchSpaceScale = 10.0f;
// In the 10-unit touch space this is the left edge at middle height.
constexpr Vector3 kUnreadTouchPoint{0.0f, 5.0f, 0.0f};
// Only the first two fingers may steer.
constexpr int32_t kHighestPrimaryFinger = 1;

System::String* NameText(const char* text) { return System::String::FromUtf8(text); }

// Taps two and four of a quick series count as double taps, one and three don't.
bool IsEven(int32_t count) { return count % 2 == 0; }
}

void TouchInputController::_ctor()
{
    holdTarget = 1.0f;
    holdRiseRate = 1.0f;
    holdFallRate = 100.0f;
    releaseWindow = 0.1f;
}

TouchInputController* TouchInputController::FindTagged(OrvexEngine::GameObject** object)
{
    *object = OrvexEngine::GameObject::FindGameObjectWithTag(NameText(Names::kTouchInputTag));
    return xelcor::NullCheck(xelcor::NullCheck(*object)->GetComponent<TouchInputController>());
}

void TouchInputController::Start()
{
    // Taken once with whole-number division, so a width of 1081 gives 540; a later change of width
    // is not followed.
    halfScreenWidth = OrvexEngine::Screen::get_width() / 2;
    touchPoint = kUnreadTouchPoint;
    if (!paused)
        ProcessTouches();
    UpdateScreenSide();
    UpdateHold();
}

void TouchInputController::Update()
{
    if (inputEnabled && !paused && Input::get_touchCount() > 0)
    {
        ProcessTouches();
        UpdateScreenSide();
        UpdateHold();
        return;
    }
    // Without touches, or while paused or disabled, the flags drop but UpdateHold is not run, so
    // holdLevel and holdRamp keep their last values.
    touching = false;
    secondaryHeld = false;
}

void TouchInputController::ProcessTouches()
{
    if (Input::get_touchCount() == 0)
    {
        touching = false;
        secondaryHeld = false;
        return;
    }
    // A release may start coroutines and calls that change the touches: the count is read anew.
    for (int32_t i = 0; i < Input::get_touchCount(); ++i)
        ReadTouch(Input::GetTouch(i), Input::get_touchCount());
}

void TouchInputController::ReadTouch(const Touch& touch, int32_t touchCount)
{
    lastScreenPosition = touch.m_Position;
    // Compared with the primary finger known so far; a finger that ReadLoneTouch adopts below gets
    // its point from the next read on.
    if (touch.m_FingerId == primaryFingerId)
    {
        const Vector3 screenPoint{touch.m_Position.x, touch.m_Position.y, 0.0f};
        // Viewport coordinates run from 0 to 1 across the camera's view, so its middle becomes 5,
        // 5.
        touchPoint = Vector3::op_Multiply(xelcor::NullCheck(inputCamera)->ScreenToViewportPoint(screenPoint), kTouchSpaceScale);
    }
    if (touchCount == 1)
        ReadLoneTouch(touch);
    else if (!powerInProgress)
        ReadOneOfSeveralTouches(touch);
}

void TouchInputController::ReadLoneTouch(const Touch& touch)
{
    secondaryHeld = false;
    if (touch.m_FingerId >= 0 && touch.m_FingerId <= kHighestPrimaryFinger)
    {
        primaryFingerId = touch.m_FingerId;
        touching = true;
    }
    // Comes after the primary finger is set, so a finger adopted just now can start a double tap.
    StartDoubleTapIfAsked(touch);
    if (touch.m_Phase == static_cast<int32_t>(TouchPhase::Ended))
    {
        touching = false;
        // One window at a time: a second routine would be cut short when the first one clears
        // recentlyReleased.
        if (!recentlyReleased)
            StartCoroutine(NameText(Names::kReleaseWindowRoutine));
    }
}

void TouchInputController::ReadOneOfSeveralTouches(const Touch& touch)
{
    touching = true;
    StartDoubleTapIfAsked(touch);
    if (secondaryDisabled)
        return;
    if (touch.m_FingerId != primaryFingerId && touch.m_Phase == static_cast<int32_t>(TouchPhase::Began))
    {
        secondaryFingerId = touch.m_FingerId;
        // Set before the call because PlayerAttackController's Update copies it into pressHeld;
        // left false, the press would be dropped at its next Update.
        secondaryHeld = true;
        xelcor::NullCheck(attackController)->OnPressBegan();
    }
    if (touch.m_Phase == static_cast<int32_t>(TouchPhase::Ended))
    {
        secondaryHeld = false;
        xelcor::NullCheck(attackController)->OnPressEnded();
    }
}

void TouchInputController::StartDoubleTapIfAsked(const Touch& touch)
{
    if (touch.m_FingerId == primaryFingerId && touch.m_Phase == static_cast<int32_t>(TouchPhase::Began) &&
        IsEven(touch.m_TapCount) && doubleTapEnabled)
        StartCoroutine(NameText(Names::kDoubleTapRoutine));
}

void TouchInputController::UpdateScreenSide()
{
    // With several touches lastScreenPosition belongs to whichever was read last, so the side is
    // kept from the last lone touch.
    if (Input::get_touchCount() == 1)
        onLeftHalf = lastScreenPosition.x <= static_cast<float>(halfScreenWidth);
}

void TouchInputController::UpdateHold()
{
    // Lerp limits its third argument to 1. At 60 frames a second the default fall rate gives about
    // 1.67, so the ramp drops to 0 in the one frame in which the lift is read, while the default
    // rise covers about a sixtieth of the remaining way per frame.
    const float dt = OrvexEngine::Time::get_deltaTime();
    if (touching)
        holdRamp = OrvexEngine::Mathf::Lerp(holdRamp, holdTarget, dt * holdRiseRate);
    else
        holdRamp = OrvexEngine::Mathf::Lerp(holdRamp, 0.0f, dt * holdFallRate);
    holdLevel = holdRamp;
}

System::Collections::IEnumerator* TouchInputController::DoubleTapRoutine() { return Routine(RunDoubleTap(this)); }

System::Collections::IEnumerator* TouchInputController::ReleaseWindowRoutine() { return Routine(RunReleaseWindow(this)); }

XELCOR_ITERATOR xelcor::Iterator TouchInputController::RunDoubleTap(TouchInputController* input)
{
    // The window must still be open from the tap before: by default the finger has to land again
    // within about 0.1 seconds of lifting.
    if (input->recentlyReleased)
    {
        input->powerInProgress = true;
        AttackCharges* meter = xelcor::NullCheck(input->powerMeter);
        // The flags enclose the call with no yield in between, so they are set and cleared within
        // one run of the routine; while powerInProgress is set, ReadTouch passes over touches that
        // are one of several.
        meter->busy = true;
        if (!input->powerBlocked)
            meter->FireVirtual();
        meter->busy = false;
        input->powerInProgress = false;
        input->powerUsed = true;
    }
    // The work is done by now; the yield is what makes this function an iterator that can run as a
    // coroutine.
    co_yield nullptr;
}

XELCOR_ITERATOR xelcor::Iterator TouchInputController::RunReleaseWindow(TouchInputController* input)
{
    input->recentlyReleased = true;
    co_yield Waits::Seconds(input->releaseWindow);
    input->recentlyReleased = false;
}
}
