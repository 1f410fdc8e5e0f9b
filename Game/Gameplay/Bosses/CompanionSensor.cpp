/*
 * Watches a trigger area on the brain's behalf and owns the brain's engaged flag. An entering
 * collider is sorted by layer: it may set off a leap, and a creature may also become the brain's
 * target and restart the idle action. Update undoes the engagement once the target is gone, which
 * lets the next creature engage again. The leap is a coroutine on the sensor itself, so it runs
 * independently of the brain's actions.
 */
#include "Game/Gameplay/Bosses/CompanionSensor.h"

#include <cmath>

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/ActionSupport.h"
#include "Game/Gameplay/Bosses/CompanionBrain.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CompanionSensor, GameScripts::kGameAssemblyName, "", "CompanionSensor", OrvexEngine::MonoBehaviour)
{
    using Game::CompanionSensor;
    c.Flags(kTypeAttributePublic);
    c.Field<&CompanionSensor::brain>("brain");
    c.Field<&CompanionSensor::leapImpulse>("leapImpulse");
    c.Field<&CompanionSensor::brainBody>("brainBody");
    c.Field<&CompanionSensor::soundPlayer>("soundPlayer");
    c.Field<&CompanionSensor::parent>("parent");
    c.Field<&CompanionSensor::lastLayer>("lastLayer");
    c.Method<&CompanionSensor::Start>("Start", kMethodPrivate);
    c.Method<&CompanionSensor::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
    c.Method<&CompanionSensor::Update>("Update", kMethodPrivate);
    c.Method<&CompanionSensor::Leap>("Leap");
}

namespace Game
{
namespace
{
using OrvexEngine::ForceMode2D;
using OrvexEngine::Vector2;

constexpr float kLeapImpulse = 500.0f;
constexpr float kLeapReach = 10.0f;
constexpr float kForwardImpulseFactor = 4.0f;
constexpr float kLeapPause = 0.125f;
// One entry in four leaps.
constexpr int32_t kLeapDraws = 4;
}

void CompanionSensor::Start()
{
    brainBody = xelcor::NullCheck(brain)->GetComponent<OrvexEngine::Rigidbody2D>();
    soundPlayer = ActionSupport::SoundPlayer();
    parent = get_transform()->get_parent();
}

void CompanionSensor::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    lastLayer = xelcor::NullCheck(other)->get_gameObject()->get_layer();
    const bool creature = lastLayer == Names::kCreatureLayer;
    // The draw is made only for the two matching layers and succeeds on one value of four. It
    // comes before the engaged check, so an engaged companion can still leap. The position is
    // taken at entry; the leap does not follow the collider afterwards.
    if ((creature || lastLayer == Names::kCreatureShotLayer) && OrvexEngine::Random::Range(0, kLeapDraws) == 0)
        StartCoroutine(Leap(other->get_transform()->get_position()));
    CompanionBrain* companion = xelcor::NullCheck(brain);
    // Shots go no further than the leap, and a companion already engaged keeps its present target.
    if (!creature || companion->engaged)
        return;
    // Target and engaged are set before RunAction so that the action it starts finds them in
    // place. In disabled mode RunAction returns at once, but both values still stay set.
    companion->target = other->get_transform();
    companion->engaged = true;
    companion->RunAction(CompanionBrain::kIdleAction);
}

void CompanionSensor::Update()
{
    CompanionBrain* companion = xelcor::NullCheck(brain);
    // The brain's chasing flag is left alone here; a firing action notices the loss through
    // TargetStillThere and ends the chase itself.
    if (ActionSupport::Present(companion->target))
        return;
    companion->engaged = false;
    companion->target = nullptr;
}

System::Collections::IEnumerator* CompanionSensor::Leap(OrvexEngine::Vector3 point) { return Routine(RunLeap(this, point)); }

XELCOR_ITERATOR xelcor::Iterator CompanionSensor::RunLeap(CompanionSensor* self, OrvexEngine::Vector3 point)
{
    const float ownHeight = xelcor::NullCheck(self->parent)->get_position().y;
    // The vertical push leads away from the point's height: with the parent at 20 and the point at
    // 14 it is +500, upward, and the gap of 6 is within reach. Equal heights give -500.
    self->leapImpulse = ownHeight > point.y ? kLeapImpulse : -kLeapImpulse;
    if (std::abs(ownHeight - point.y) < kLeapReach)
    {
        xelcor::NullCheck(self->brainBody)->AddForce(Vector2{0.0f, self->leapImpulse}, ForceMode2D::Impulse);
        co_yield Waits::Seconds(kLeapPause);
        xelcor::NullCheck(self->soundPlayer)->PlayEffect06();
        // The sideways push follows a short pause and takes its sign from the vertical one: 4
        // times 500 gives 2000 along positive x, and a downward leap gives -2000.
        self->brainBody->AddForce(Vector2{kForwardImpulseFactor * self->leapImpulse, 0.0f}, ForceMode2D::Impulse);
    }
    co_yield nullptr;
}
}
