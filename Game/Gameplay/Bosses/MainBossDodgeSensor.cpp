/*
 * Answers a player's shot entering the trigger with a random draw that starts a teleport
 * coroutine, starts a sideways dodge coroutine or lets the shot come. Start has to run first,
 * because the side dodge reads and pushes the parent object, not the sensor's own. The teleport is
 * carried out by the teleport action, whose vanish, landing and reappearing are called in that
 * order. The draw happens only while armed is set, which no code in the sensor does itself.
 */
#include "Game/Gameplay/Bosses/MainBossDodgeSensor.h"

#include <cmath>

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/MainBossTeleportAction.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::MainBossDodgeSensor, GameScripts::kGameAssemblyName, "", "MainBossDodgeSensor", OrvexEngine::MonoBehaviour)
{
    using Game::MainBossDodgeSensor;
    c.Flags(kTypeAttributePublic);
    c.Field<&MainBossDodgeSensor::armed>("armed");
    c.Field<&MainBossDodgeSensor::teleport>("teleport");
    c.Field<&MainBossDodgeSensor::teleporting>("teleporting");
    c.Field<&MainBossDodgeSensor::dodging>("dodging");
    c.Field<&MainBossDodgeSensor::parentTransform>("parentTransform");
    c.Field<&MainBossDodgeSensor::dodgeForce>("dodgeForce");
    c.Field<&MainBossDodgeSensor::body>("body");
    c.Field<&MainBossDodgeSensor::soundPlayer>("soundPlayer");
    c.Method<&MainBossDodgeSensor::Start>("Start", kMethodPrivate);
    c.Method<&MainBossDodgeSensor::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
    c.Method<&MainBossDodgeSensor::TeleportDodge>("TeleportDodge", kMethodPrivate);
    c.Method<&MainBossDodgeSensor::SideDodge>("SideDodge", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::ForceMode2D;
using OrvexEngine::Random;
using OrvexEngine::Vector2;

// A draw of 0 to 5: 0 teleports, 1 and 2 dodge sideways, the rest let the shot come.
constexpr int32_t kDodgeDraws = 6;
constexpr int32_t kTeleportDraw = 0;
constexpr int32_t kLastSideDraw = 2;
constexpr float kLongestTeleportPause = 0.5f;
constexpr float kTeleportSpread = 10.0f;
constexpr float kHopForce = 1000.0f;
// Shots further up or down than this are not dodged sideways.
constexpr float kSideDodgeBand = 10.0f;
constexpr float kHopSeconds = 0.125f;
// The dart takes its sign from the hop: a hop of 1000 up gives a push of 4000 toward +x, a hop
// down gives 4000 toward -x.
constexpr float kDartFactor = 4.0f;
}

void MainBossDodgeSensor::Start()
{
    parentTransform = get_transform()->get_parent();
    body = xelcor::NullCheck(parentTransform)->GetComponent<OrvexEngine::Rigidbody2D>();
}

void MainBossDodgeSensor::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    OrvexEngine::GameObject* shot = xelcor::NullCheck(other)->get_gameObject();
    if (shot->get_layer() != Names::kPlayerShotLayer || !armed)
        return;
    const int32_t draw = Random::Range(0, kDodgeDraws);
    if (draw == kTeleportDraw)
        StartCoroutine(TeleportDodge());
    else if (draw <= kLastSideDraw && !dodging)
    {
        // Set before the coroutine starts, because the coroutine only clears it. Until then a
        // further draw of 1 or 2 does nothing, while a draw of 0 can still teleport.
        dodging = true;
        // The position is passed by value, so the dodge goes by where the shot was on entry and no
        // longer needs the shot itself.
        StartCoroutine(SideDodge(shot->get_transform()->get_position()));
    }
}

System::Collections::IEnumerator* MainBossDodgeSensor::TeleportDodge()
{
    return Routine(RunTeleportDodge(this));
}

XELCOR_ITERATOR xelcor::Iterator MainBossDodgeSensor::RunTeleportDodge(MainBossDodgeSensor* self)
{
    if (self->teleporting)
    {
        co_yield nullptr;
        self->teleporting = false;
        co_return;
    }
    self->teleporting = true;
    MainBossTeleportAction* teleport = xelcor::NullCheck(self->teleport);
    teleport->Vanish();
    co_yield Waits::Seconds(Random::Range(0.0f, kLongestTeleportPause));
    // The move comes while the collider and renderer are off, so the jump is neither seen nor hit;
    // reappearing first would show the boss at its old place.
    teleport->LandNearShip(kTeleportSpread);
    teleport->Reappear();
    co_yield nullptr;
    self->teleporting = false;
}

System::Collections::IEnumerator* MainBossDodgeSensor::SideDodge(OrvexEngine::Vector3 shotPosition)
{
    return Routine(RunSideDodge(this, shotPosition));
}

XELCOR_ITERATOR xelcor::Iterator MainBossDodgeSensor::RunSideDodge(MainBossDodgeSensor* self, OrvexEngine::Vector3 shotPosition)
{
    const float bossY = xelcor::NullCheck(self->parentTransform)->get_position().y;
    // With the boss at y 12 and the shot at 9 the force is +1000 and the hop goes up. At equal
    // heights the comparison fails and the hop goes down.
    self->dodgeForce = bossY > shotPosition.y ? kHopForce : -kHopForce;
    if (std::abs(bossY - shotPosition.y) < kSideDodgeBand)
    {
        xelcor::NullCheck(self->body)->AddForce(Vector2{0.0f, self->dodgeForce}, ForceMode2D::Impulse);
        co_yield Waits::Seconds(kHopSeconds);
        xelcor::NullCheck(self->soundPlayer)->PlayEffect06();
        self->body->AddForce(Vector2{kDartFactor * self->dodgeForce, 0.0f}, ForceMode2D::Impulse);
    }
    // Stands outside the band test so that a shot 10 or more units away, which causes no push,
    // also frees the flag for the next dodge.
    self->dodging = false;
    co_yield nullptr;
}
}
