/*
 * Start places the view at the first pose at once; the three GoTo methods pass a stored pose to
 * Approach, which stores it as the target and starts the MoveToTarget coroutine by name. The
 * coroutine reads the target fields afresh on each pass and eases the view toward them. The flag
 * `moving` links the two: the coroutine raises it, and Approach uses it to tell whether one has to
 * be stopped first.
 */
#include "Game/Gameplay/Movers/ViewPresetMover.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ViewPresetMover, GameScripts::kGameAssemblyName, "", "ViewPresetMover", OrvexEngine::MonoBehaviour)
{
    using Game::ViewPresetMover;
    // Working state: public to other scripts but kept out of the serialized data, unlike the six
    // pose fields.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ViewPresetMover::firstPosition>("firstPosition");
    c.Field<&ViewPresetMover::firstEuler>("firstEuler");
    c.Field<&ViewPresetMover::secondPosition>("secondPosition");
    c.Field<&ViewPresetMover::secondEuler>("secondEuler");
    c.Field<&ViewPresetMover::thirdPosition>("thirdPosition");
    c.Field<&ViewPresetMover::thirdEuler>("thirdEuler");
    c.Field<&ViewPresetMover::targetPosition>("targetPosition", kState);
    c.Field<&ViewPresetMover::targetEuler>("targetEuler", kState);
    c.Field<&ViewPresetMover::moving>("moving", kState);
    c.Method<&ViewPresetMover::Start>("Start", kMethodPrivate);
    c.Method<&ViewPresetMover::GoToFirstView>("GoToFirstView");
    c.Method<&ViewPresetMover::GoToSecondView>("GoToSecondView");
    c.Method<&ViewPresetMover::GoToThirdView>("GoToThirdView");
    c.Method<&ViewPresetMover::MoveToTarget>("MoveToTarget");
}

namespace Game
{
namespace
{
constexpr float kApproachRate = 10.0f;
}

void ViewPresetMover::Start()
{
    OrvexEngine::Transform* view = get_transform();
    // The pose is set directly and `moving` is left alone, so the first request finds no coroutine
    // to stop.
    view->set_position(firstPosition);
    view->set_eulerAngles(firstEuler);
}

void ViewPresetMover::GoToFirstView()
{
    LogInfo("ViewPresetMover: first view");
    Approach(firstPosition, firstEuler);
}

void ViewPresetMover::GoToSecondView()
{
    LogInfo("ViewPresetMover: second view");
    Approach(secondPosition, secondEuler);
}

void ViewPresetMover::GoToThirdView()
{
    LogInfo("ViewPresetMover: third view");
    Approach(thirdPosition, thirdEuler);
}

void ViewPresetMover::Approach(OrvexEngine::Vector3 position, OrvexEngine::Vector3 euler)
{
    targetPosition = position;
    targetEuler = euler;
    // Stopping the old coroutine before starting the next keeps two loops from both moving the
    // view in one frame, which would double its speed.
    if (moving)
    {
        moving = false;
        StopCoroutine(System::String::FromUtf8(Names::kMoveToTargetRoutine));
    }
    StartCoroutine(System::String::FromUtf8(Names::kMoveToTargetRoutine));
}

System::Collections::IEnumerator* ViewPresetMover::MoveToTarget() { return Routine(RunApproach(this)); }

XELCOR_ITERATOR xelcor::Iterator ViewPresetMover::RunApproach(ViewPresetMover* mover)
{
    using OrvexEngine::Vector3;
    mover->moving = true;
    OrvexEngine::Transform* view = mover->get_transform();
    // There is no arrival test: the loop goes on holding the view to the target until a new
    // request stops it or `moving` is cleared.
    while (mover->moving)
    {
        const float factor = OrvexEngine::Time::get_deltaTime() * kApproachRate;
        // The blend starts from the current position, so the view slows as it nears. A frame of
        // 0.02 s gives factor 0.2: a gap of 10 units shrinks to 8, then 6.4.
        view->set_position(Vector3::Lerp(view->get_position(), mover->targetPosition, factor));
        view->set_eulerAngles(Vector3::Lerp(view->get_eulerAngles(), mover->targetEuler, factor));
        co_yield nullptr;
    }
}
}
