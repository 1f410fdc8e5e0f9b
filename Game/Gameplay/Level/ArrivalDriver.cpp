/*
 * Plays the ship's scripted arrival and departure as coroutines that write into the touch input's
 * state. StartArrival and StartDeparture set the direction and starting speed, then Run takes the
 * input from the player, seeds the hold value and picks the matching coroutine. Both flights ease
 * `currentSpeed` frame by frame, copy it to `holdRamp` and finish through ReleaseTouch. The
 * arrival then reports to the level controller; the departure has CentreShip running beside it and
 * starts the level's leaving routine just before letting go.
 */
#include "Game/Gameplay/Level/ArrivalDriver.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/DepartureAnimation.h"
#include "Game/Gameplay/Level/DepartureEffect.h"
#include "Game/Gameplay/Level/FlyThroughSequence.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ArrivalDriver, GameScripts::kGameAssemblyName, "", "ArrivalDriver", OrvexEngine::MonoBehaviour)
{
    using Game::ArrivalDriver;
    c.Flags(kTypeAttributePublic);
    c.Field<&ArrivalDriver::touchInput>("touchInput");
    c.Field<&ArrivalDriver::levelController>("levelController");
    c.Field<&ArrivalDriver::soundEffects>("soundEffects");
    c.Field<&ArrivalDriver::departureEffect>("departureEffect");
    c.Field<&ArrivalDriver::depthMarker>("depthMarker");
    c.Field<&ArrivalDriver::departureObject>("departureObject");
    c.Field<&ArrivalDriver::arrivalSpeed>("arrivalSpeed");
    c.Field<&ArrivalDriver::arrivalBrakeRate>("arrivalBrakeRate");
    c.Field<&ArrivalDriver::departureSpeed>("departureSpeed");
    c.Field<&ArrivalDriver::departureRate>("departureRate");
    c.Field<&ArrivalDriver::currentSpeed>("currentSpeed");
    c.Field<&ArrivalDriver::rateAtStart>("rateAtStart");
    c.Field<&ArrivalDriver::arriving>("arriving");
    c.Field<&ArrivalDriver::departureShown>("departureShown");
    c.Field<&ArrivalDriver::braking>("braking");
    c.Field<&ArrivalDriver::cameraFollow>("cameraFollow");
    c.Method<&ArrivalDriver::StartArrival>("StartArrival");
    c.Method<&ArrivalDriver::StartDeparture>("StartDeparture");
    c.Method<&ArrivalDriver::Run>("Run");
    c.Method<&ArrivalDriver::CentreShip>("CentreShip");
    c.Method<&ArrivalDriver::WaitOneFrame>("WaitOneFrame");
}

namespace Game
{
namespace
{
using OrvexEngine::Mathf;
using OrvexEngine::Time;
using xelcor::NullCheck;

// While each braking step covers only part of the remaining speed, zero is never quite reached, so
// anything below this counts as stopped.
constexpr float kStandstill = 0.05f;
constexpr float kDepartureStepPause = 0.25f;
constexpr float kDepartureRateGrowth = 0.2f;
// The departure ends once the depth marker is past this z.
constexpr float kDepartureDepth = -0.21f;
constexpr float kCentreHeight = 5.0f;
constexpr float kCentreTolerance = 0.01f;
constexpr float kCentredPause = 0.125f;
}

void ArrivalDriver::StartArrival()
{
    // Run reads `arriving` and `currentSpeed` as soon as it is called, to choose the coroutine and
    // seed `holdRamp`, so both have to be set before it.
    arriving = true;
    currentSpeed = arrivalSpeed;
    rateAtStart = arrivalBrakeRate;
    StartCoroutine(Run());
    // The fly-through's leg in plays as the ship arrives, where the departure carries one (such a
    // departure object is active from the start: a coroutine starts only on an active object).
    if (departureObject != nullptr)
        if (auto* flyThrough = OrvexEngine::GameObject::GetComponent<FlyThroughSequence>(departureObject))
            StartRoutineByName(flyThrough, Names::kFlyInRoutine);
}

void ArrivalDriver::StartDeparture()
{
    arriving = false;
    // The departure starts from rest: Run seeds the hold value with 0 and RunDeparture builds the
    // speed up from there.
    currentSpeed = 0.0f;
    rateAtStart = departureRate;
    StartCoroutine(Run());
}

// A plain function rather than a coroutine: its writes happen at the call, and only the iterator
// it returns is spread over frames. Neither flight sets `inputEnabled` again, so handing control
// back to the player is left to other code.
System::Collections::IEnumerator* ArrivalDriver::Run()
{
    departureShown = false;
    TouchInputController* input = NullCheck(touchInput);
    input->inputEnabled = false;
    input->holdRamp = currentSpeed;
    input->secondaryHeld = false;
    return Routine(arriving ? RunArrival(this) : RunDeparture(this));
}

// Clears the hold value along with the touch, so that the last speed written by a flight does not
// linger as thrust.
void ArrivalDriver::ReleaseTouch()
{
    NullCheck(touchInput)->touching = false;
    touchInput->holdRamp = 0.0f;
}

XELCOR_ITERATOR xelcor::Iterator ArrivalDriver::RunArrival(ArrivalDriver* self)
{
    // Each pass removes the fraction `arrivalBrakeRate` * deltaTime of the speed, so braking is
    // strong at first and then tails off. With a rate of 2 and a frame of 0.02 s the fraction is
    // 0.04, and a speed of 10 goes to 9.6, then 9.216. A starting speed below 0.05 skips the loop
    // and the arrival is reported without any braking.
    while (self->currentSpeed >= kStandstill)
    {
        self->braking = true;
        TouchInputController* input = NullCheck(self->touchInput);
        input->onLeftHalf = false;
        input->touching = true;
        self->currentSpeed = Mathf::Lerp(self->currentSpeed, 0.0f, self->arrivalBrakeRate * Time::get_deltaTime());
        input->holdRamp = self->currentSpeed;
        co_yield nullptr;
    }
    self->ReleaseTouch();
    NullCheck(self->levelController)->OnArrival();
    self->currentSpeed = 0.0f;
    self->braking = false;
}

XELCOR_ITERATOR xelcor::Iterator ArrivalDriver::RunDeparture(ArrivalDriver* self)
{
    NullCheck(self->departureEffect)->PlayVirtual();
    co_yield Waits::Seconds(kDepartureStepPause);
    // Centring runs beside this coroutine, which goes on after its own pause whether or not the
    // ship is centred yet. It also clears `onLeftHalf`, which the loop below relies on for a touch
    // held to the right, as it sets only `touching`.
    self->StartCoroutine(self->CentreShip());
    LevelController* level = NullCheck(self->levelController);
    // The smoke trail stops with the damage flag.
    NullCheck(OrvexEngine::GameObject::GetComponent<ShipHealth>(NullCheck(level->ship)))->damaged = false;
    CameraFollow* follow = NullCheck(self->cameraFollow);
    // CentreShip writes 0 to the same two fields when it begins, so the order of the two writes
    // decides which pair stays in force.
    follow->leftLateral = 100.0f;
    follow->rightLateral = -100.0f;
    co_yield Waits::Seconds(kDepartureStepPause);
    follow->zoomWithoutTouch = true;
    // Runs while the marker's z is at or below -0.21: at -0.5 the flight goes on, at -0.2 it ends.
    while (NullCheck(self->depthMarker)->get_transform()->get_position().z <= kDepartureDepth)
    {
        NullCheck(self->touchInput)->touching = true;
        // The rate is raised before it is used, so the easing fraction itself grows. From a rate
        // of 1 with frames of 0.02 s, the first pass uses 1.2 and t = 0.024, the tenth 3.0 and t =
        // 0.06.
        self->departureRate += kDepartureRateGrowth;
        const float t = self->departureRate * Time::get_deltaTime();
        self->currentSpeed = Mathf::Lerp(self->currentSpeed, self->departureSpeed, t);
        self->touchInput->holdRamp = self->currentSpeed;
        follow->restZ = Mathf::Lerp(follow->restZ, -0.2f, t);
        follow->zoomSmoothing = Mathf::Lerp(follow->zoomSmoothing, 0.1f, t);
        // The height eases 20 times as fast as the other values: t = 0.024 already covers 0.48 of
        // the remaining way, and at t = 0.05 the factor is 1 and the height arrives at 12.5.
        follow->height = Mathf::Lerp(follow->height, 12.5f, 20.0f * t);
        co_yield nullptr;
    }
    self->EndDeparture();
}

void ArrivalDriver::EndDeparture()
{
    LevelController* level = NullCheck(levelController);
    const bool bossScene = NullCheck(level->gameData)->bossScene;
    // In a boss scene the menu scene is loaded; any other level takes the fade-out routine. Both
    // run on the level controller, not on this driver.
    StartRoutineByName(level, bossScene ? Names::kLoadMenuSceneRoutine : Names::kFadeOutAndLeaveRoutine);
    level->ShowExitScreen();
    NullCheck(cameraFollow)->zoomSmoothing = 1000.0f;
    ReleaseTouch();
}

System::Collections::IEnumerator* ArrivalDriver::CentreShip()
{
    return Routine(RunCentreShip(this));
}

XELCOR_ITERATOR xelcor::Iterator ArrivalDriver::RunCentreShip(ArrivalDriver* self)
{
    CameraFollow* follow = NullCheck(self->cameraFollow);
    follow->zoomSmoothing = 4.0f;
    follow->lateralSmoothing = 5.0f;
    follow->leftLateral = 0.0f;
    follow->rightLateral = 0.0f;
    TouchInputController* input = NullCheck(self->touchInput);
    input->onLeftHalf = false;
    // The loop moves the published touch point itself, which holds because touch handling is inert
    // while `inputEnabled` is false. It ends between 4.99 and 5.01, as easing only closes in on 5.
    // With frames of 0.02 s the fraction is 0.12, so a height of 8 goes to 7.64, then about 7.32.
    while (input->touchPoint.y > kCentreHeight + kCentreTolerance || input->touchPoint.y < kCentreHeight - kCentreTolerance)
    {
        follow->lateral = Mathf::Lerp(follow->lateral, -20.0f, 3.0f * Time::get_deltaTime());
        input->touchPoint.y = Mathf::Lerp(input->touchPoint.y, kCentreHeight, 6.0f * Time::get_deltaTime());
        co_yield nullptr;
    }
    NullCheck(self->soundEffects)->PlayEffect18();
    co_yield Waits::Seconds(kCentredPause);
    // Run clears this flag at the start of either flight, so it is true only once the centring of
    // the current departure is done.
    self->departureShown = true;
    NullCheck(self->departureObject)->SetActive(true);
    StartRoutineByName(NullCheck(OrvexEngine::GameObject::GetComponent<DepartureAnimation>(self->departureObject)), Names::kDepartureRoutine);
    // The fly-through's leg out plays beside the animation where the departure carries one.
    if (auto* flyThrough = OrvexEngine::GameObject::GetComponent<FlyThroughSequence>(self->departureObject))
        StartRoutineByName(flyThrough, Names::kFlyOutRoutine);
}

System::Collections::IEnumerator* ArrivalDriver::WaitOneFrame()
{
    return Routine(RunWaitOneFrame());
}

XELCOR_ITERATOR xelcor::Iterator ArrivalDriver::RunWaitOneFrame()
{
    co_yield nullptr;
}
}
