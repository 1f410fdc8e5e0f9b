/*
 * Places the camera each frame from the ship's x, a sideways slide and a zoom depth, all eased by
 * frame time. Follow does the normal work, and the intro coroutine only changes the smoothing,
 * height and x offset that Follow reads. The outro coroutine instead turns following off and
 * writes the position itself. Start has to run before the intro or outro begins, because it fills
 * in the transforms they use, and the intro has to begin before restZ means anything.
 */
#include "Game/Gameplay/Camera/CameraFollow.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::CameraFollow, GameScripts::kGameAssemblyName, "", "CameraFollow", OrvexEngine::MonoBehaviour)
{
    using Game::CameraFollow;
    // Marks the fields that code fills in at run time, keeping them public but out of the
    // serialized data, unlike tuning values such as zoomedZ.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&CameraFollow::touchInput>("touchInput", kState);
    c.Field<&CameraFollow::inputObject>("inputObject", kState);
    c.Field<&CameraFollow::target>("target");
    c.Field<&CameraFollow::restZOffset>("restZOffset");
    c.Field<&CameraFollow::restZ>("restZ", kState);
    c.Field<&CameraFollow::startZ>("startZ");
    c.Field<&CameraFollow::currentZ>("currentZ", kState);
    c.Field<&CameraFollow::lateral>("lateral", kState);
    c.Field<&CameraFollow::height>("height");
    c.Field<&CameraFollow::baseX>("baseX", kState);
    c.Field<&CameraFollow::xOffset>("xOffset");
    c.Field<&CameraFollow::onLeftHalf>("onLeftHalf", kState);
    c.Field<&CameraFollow::leftLateral>("leftLateral");
    c.Field<&CameraFollow::rightLateral>("rightLateral");
    c.Field<&CameraFollow::lateralSmoothing>("lateralSmoothing");
    c.Field<&CameraFollow::zoomedZ>("zoomedZ");
    c.Field<&CameraFollow::zoomSmoothing>("zoomSmoothing");
    c.Field<&CameraFollow::zoomSmoothingTarget>("zoomSmoothingTarget");
    c.Field<&CameraFollow::lateralTarget>("lateralTarget", kState);
    c.Field<&CameraFollow::shipVelocity>("shipVelocity", kState);
    c.Field<&CameraFollow::shipSpeedX>("shipSpeedX", kState);
    c.Field<&CameraFollow::followEnabled>("followEnabled");
    c.Field<&CameraFollow::started>("started", kState);
    c.Field<&CameraFollow::zoomWithoutTouch>("zoomWithoutTouch");
    c.Field<&CameraFollow::outroZ>("outroZ");
    c.Field<&CameraFollow::outroRate>("outroRate");
    c.Field<&CameraFollow::outroCurrentZ>("outroCurrentZ", kState);
    c.Field<&CameraFollow::shipMover>("shipMover", kState);
    c.Field<&CameraFollow::cameraTransform>("cameraTransform", kState);
    c.Field<&CameraFollow::targetTransform>("targetTransform", kState);
    c.Constructor<&CameraFollow::_ctor>();
    c.Method<&CameraFollow::Start>("Start");
    c.Method<&CameraFollow::LateUpdate>("LateUpdate");
    c.Method<&CameraFollow::Follow>("Follow");
    c.Method<&CameraFollow::BeginIntro>("BeginIntro");
    c.Method<&CameraFollow::BeginOutro>("BeginOutro");
    c.Method<&CameraFollow::SetCloseZoom>("SetCloseZoom");
    c.Method<&CameraFollow::IntroRoutine>("IntroRoutine");
    c.Method<&CameraFollow::OutroRoutine>("OutroRoutine");
}

namespace Game
{
namespace
{
using OrvexEngine::Mathf;
using OrvexEngine::Vector3;

constexpr float kIntroHeight = 10.0f;
constexpr float kIntroLateralSmoothing = 10.0f;
constexpr float kPlayLateralSmoothing = 5.0f;
// Easing only creeps toward its target, so the intro counts as done once it is this close.
constexpr float kIntroTolerance = 0.01f;
constexpr float kOutroDelaySeconds = 0.5f;
// Taken off per frame and not per second, so the outro slows sooner at a higher frame rate.
constexpr float kOutroRateFallPerFrame = 0.05f;
constexpr float kCloseZoomZ = -0.2f;
}

void CameraFollow::_ctor()
{
    restZOffset = 1.0f;
    height = 10.0f;
    leftLateral = 3.0f;
    rightLateral = 3.0f;
    lateralSmoothing = 5.0f;
    zoomedZ = 26.0f;
    zoomSmoothing = 4.0f;
    zoomSmoothingTarget = 4.0f;
    followEnabled = true;
}

void CameraFollow::Start()
{
    cameraTransform = get_transform();
    started = true;
    touchInput = TouchInputController::FindTagged(&inputObject);
    shipMover = xelcor::NullCheck(target)->GetComponent<ShipMover>();
    targetTransform = target->get_transform();
    const Vector3 position = cameraTransform->get_position();
    // Only the depth is changed; the first Follow zooms on from startZ.
    cameraTransform->set_position(Vector3{position.x, position.y, startZ});
}

void CameraFollow::LateUpdate()
{
    // Off during the outro, as Follow would otherwise overwrite the outro's position every frame.
    if (followEnabled)
        Follow();
}

// Reads where the camera really stands, not currentZ, so a zoom goes on smoothly from any position
// set elsewhere, such as startZ or the outro's jump.
float CameraFollow::CameraZ() { return xelcor::NullCheck(cameraTransform)->get_position().z; }

void CameraFollow::Follow()
{
    const float dt = OrvexEngine::Time::get_deltaTime();
    shipVelocity = xelcor::NullCheck(shipMover)->velocity;
    shipSpeedX = Mathf::Abs(shipVelocity.x);
    TouchInputController* touch = xelcor::NullCheck(touchInput);
    onLeftHalf = touch->onLeftHalf;
    baseX = xelcor::NullCheck(targetTransform)->get_position().x + xOffset;
    if (touch->touching || zoomWithoutTouch)
    {
        lateralTarget = onLeftHalf ? leftLateral : rightLateral;
        // Each frame covers a share of what is left: with dt 0.02 and smoothing 4 the share is
        // 0.005, so a camera at 10 heading for 26 moves to 10.08. A smaller smoothing value
        // therefore zooms faster.
        currentZ = Mathf::Lerp(CameraZ(), zoomedZ, dt / zoomSmoothing);
    }
    float goal = lateralTarget;
    // On release the depth eases back to restZ and the sideways goal becomes 0, so the camera
    // slides back over the ship instead of jumping.
    if (!touch->touching)
    {
        currentZ = Mathf::Lerp(CameraZ(), restZ, dt / zoomSmoothing);
        lateralTarget = 0.0f;
        goal = 0.0f;
    }
    lateral = Mathf::Lerp(lateral, goal, dt / lateralSmoothing);
    // The height is a world value; the ship's own y does not move the camera.
    cameraTransform->set_position(Vector3{lateral + baseX, height, currentZ});
}

void CameraFollow::BeginIntro()
{
    // Taken from the ship's depth when the intro begins and not updated later: a ship at z 0 with
    // an offset of 1 gives a rest depth of -1.
    restZ = xelcor::NullCheck(targetTransform)->get_position().z - restZOffset;
    currentZ = restZ;
    // Started by name, so the text must match a method registered in the class definition above;
    // renaming one means renaming both.
    StartCoroutine(System::String::FromUtf8(Names::kIntroRoutine));
}

void CameraFollow::BeginOutro()
{
    lateral = 0.0f;
    // Halves the depth at once, for example from -10 to -5. Following is still on for the first
    // half second of the outro, so Follow carries on from this new depth.
    xelcor::NullCheck(cameraTransform)->set_position(Vector3{baseX, height, currentZ * 0.5f});
    StartCoroutine(System::String::FromUtf8(Names::kOutroRoutine));
}

void CameraFollow::SetCloseZoom()
{
    zoomedZ = kCloseZoomZ;
    // With the default smoothing of 4, this makes the zoom four times as fast.
    zoomSmoothing = 1.0f;
}

System::Collections::IEnumerator* CameraFollow::IntroRoutine() { return Routine(RunIntro(this)); }

System::Collections::IEnumerator* CameraFollow::OutroRoutine() { return Routine(RunOutro(this)); }

XELCOR_ITERATOR xelcor::Iterator CameraFollow::RunIntro(CameraFollow* follow)
{
    // The zoom starts quick and slows as the value climbs back to its target, while the sideways
    // slide is slowest at first.
    follow->zoomSmoothing = 1.0f;
    follow->lateralSmoothing = kIntroLateralSmoothing;
    // From 1 to a target of 4 this takes a little under six seconds. A target of 1 or less skips
    // the loop, and the final values below apply at once.
    while (follow->zoomSmoothing <= follow->zoomSmoothingTarget - kIntroTolerance)
    {
        const float dt = OrvexEngine::Time::get_deltaTime();
        follow->zoomSmoothing = Mathf::Lerp(follow->zoomSmoothing, follow->zoomSmoothingTarget, dt);
        follow->height = Mathf::Lerp(follow->height, kIntroHeight, dt);
        follow->xOffset = Mathf::Lerp(follow->xOffset, 0.0f, dt);
        co_yield nullptr;
    }
    // Sets the exact end values, which the easing above has only come close to.
    follow->xOffset = 0.0f;
    follow->height = kIntroHeight;
    follow->lateralSmoothing = kPlayLateralSmoothing;
    follow->zoomSmoothing = follow->zoomSmoothingTarget;
}

XELCOR_ITERATOR xelcor::Iterator CameraFollow::RunOutro(CameraFollow* follow)
{
    co_yield Waits::Seconds(kOutroDelaySeconds);
    // Turned off only after the wait, and from then on this coroutine alone moves the camera.
    follow->followEnabled = false;
    // Runs until followEnabled is set again, which hands the camera back to Follow.
    while (!follow->followEnabled)
    {
        follow->outroCurrentZ = Mathf::Lerp(follow->CameraZ(), follow->outroZ, follow->outroRate * OrvexEngine::Time::get_deltaTime());
        // A starting rate of 2 falls to zero in about 40 frames. Below zero the interpolation is
        // clamped to its starting point, so the depth then stays where it is.
        follow->outroRate -= kOutroRateFallPerFrame;
        // baseX and lateral are no longer updated once following is off, so the camera stops
        // tracking the ship sideways.
        follow->cameraTransform->set_position(Vector3{follow->baseX + follow->lateral, follow->height, follow->outroCurrentZ});
        co_yield nullptr;
    }
}
}
