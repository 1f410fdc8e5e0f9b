/*
 * Makes the boss vanish, moves it near the ship while hidden and shows it again. RunPerform does
 * this as a timed action, while Vanish, LandNearShip and Reappear can also be called singly, in
 * that order, by other boss parts that keep their own timing. Hiding and showing share one method,
 * so both give the same smoke and sound and switch the same parts.
 */
#include "Game/Gameplay/Bosses/MainBossTeleportAction.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::MainBossTeleportAction, GameScripts::kGameAssemblyName, "", "MainBossTeleportAction", Game::MainBossAction)
{
    using Game::MainBossTeleportAction;
    c.Flags(kTypeAttributePublic);
    c.Field<&MainBossTeleportAction::effectPrefab>("effectPrefab");
    c.Field<&MainBossTeleportAction::hitCollider>("hitCollider");
    c.Field<&MainBossTeleportAction::body>("body");
    c.Field<&MainBossTeleportAction::bodyRenderer>("bodyRenderer");
    c.Virtual<&MainBossTeleportAction::Perform>("Perform");
    c.Method<&MainBossTeleportAction::Vanish>("Vanish");
    c.Method<&MainBossTeleportAction::Reappear>("Reappear");
    c.Method<&MainBossTeleportAction::LandNearShip>("LandNearShip");
}

namespace Game
{
namespace
{
using OrvexEngine::Random;
using OrvexEngine::Vector3;

constexpr float kShortestTeleportAbsence = 1.0f;
constexpr float kLongestTeleportAbsence = 3.0f;
constexpr float kTeleportLandingSpread = 20.0f;
constexpr float kLaterTeleportWait = 0.5f;
}

System::Collections::IEnumerator* MainBossTeleportAction::Perform()
{
    return Routine(RunPerform(this));
}

XELCOR_ITERATOR xelcor::Iterator MainBossTeleportAction::RunPerform(MainBossTeleportAction* self)
{
    self->running = true;
    self->Vanish();
    co_yield Waits::Seconds(Random::Range(kShortestTeleportAbsence, kLongestTeleportAbsence));
    self->LandNearShip(kTeleportLandingSpread);
    self->Reappear();
    // Uses the delay as it was before this run; the new value written after Finish counts only
    // from the next teleport.
    co_yield Waits::Seconds(self->delay);
    self->Finish();
    self->delay = kLaterTeleportWait;
}

void MainBossTeleportAction::LandNearShip(float spread)
{
    // Height and depth are taken from the ship unchanged. With the ship at x 50 and a spread of
    // 20, the landing x lies between 30 and 70.
    Vector3 landing = xelcor::NullCheck(ship)->get_position();
    landing.x = Random::Range(landing.x - spread, landing.x + spread);
    xelcor::NullCheck(body)->get_transform()->set_position(landing);
}

void MainBossTeleportAction::Show(bool shown)
{
    OrvexEngine::Transform* own = get_transform();
    PoolNamed(Names::kSmokePool)->Spawn(xelcor::NullCheck(effectPrefab), own->get_position(), own->get_rotation());
    // The collider goes off with the picture, so shots cannot strike it while the boss is hidden.
    xelcor::NullCheck(hitCollider)->set_enabled(shown);
    // The object and its renderer are both switched, so a change to one needs the same change to
    // the other.
    xelcor::NullCheck(bodyRenderer)->get_gameObject()->SetActive(shown);
    bodyRenderer->set_enabled(shown);
    xelcor::NullCheck(soundPlayer)->PlayEffect11();
}

void MainBossTeleportAction::Vanish()
{
    Show(false);
    // Stops the boss from drifting while hidden. Reappear does not restore the speed, so whatever
    // moves the boss next has to set it.
    xelcor::NullCheck(mover)->speed = 0.0f;
}

void MainBossTeleportAction::Reappear() { Show(true); }
}
