/*
 * Runs the boss between and around its actions: it chases while an action keeps it active,
 * launches actions from a list and plays out the defeat. Most of the steering and choosing is
 * forwarded to BrainSteering, which works on this object's fields. Control passes back and forth:
 * the brain executes an action, the action sets active and the chase speed, and on ending it asks
 * for the next through a coroutine. Defeat breaks that cycle by stopping the coroutines before it
 * starts its own sequence.
 */
#include "Game/Gameplay/Bosses/MainBossBrain.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/ScreenFader.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/BrainSteering.h"
#include "Game/Gameplay/Bosses/MainBossAction.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/BossArenaController.h"
#include "Game/Gameplay/Level/BossEncounter.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Gameplay/Ship/ShotLauncher.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/ParticleSystem.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::MainBossBrain, GameScripts::kGameAssemblyName, "", "MainBossBrain", OrvexEngine::MonoBehaviour)
{
    using Game::MainBossBrain;
    c.Flags(kTypeAttributePublic);
    c.Field<&MainBossBrain::actions>("actions");
    c.Field<&MainBossBrain::weights>("weights");
    c.Field<&MainBossBrain::ship>("ship");
    c.Field<&MainBossBrain::secondTarget>("secondTarget");
    c.Field<&MainBossBrain::target>("target");
    c.Field<&MainBossBrain::active>("active");
    c.Field<&MainBossBrain::blocked>("blocked");
    c.Field<&MainBossBrain::chaseSpeed>("chaseSpeed");
    c.Field<&MainBossBrain::body>("body");
    c.Field<&MainBossBrain::visual>("visual");
    c.Field<&MainBossBrain::hideObject>("hideObject");
    c.Field<&MainBossBrain::distance>("distance");
    c.Field<&MainBossBrain::mover>("mover");
    c.Field<&MainBossBrain::targetEuler>("targetEuler");
    c.Field<&MainBossBrain::leftFacingEuler>("leftFacingEuler");
    c.Field<&MainBossBrain::rightFacingEuler>("rightFacingEuler");
    c.Field<&MainBossBrain::currentEuler>("currentEuler");
    c.Field<&MainBossBrain::targetPosition>("targetPosition");
    c.Field<&MainBossBrain::turningFromLeft>("turningFromLeft");
    c.Field<&MainBossBrain::turningFromRight>("turningFromRight");
    c.Field<&MainBossBrain::targetOnLeft>("targetOnLeft");
    c.Field<&MainBossBrain::roll>("roll");
    c.Field<&MainBossBrain::chosenIndex>("chosenIndex");
    c.Field<&MainBossBrain::shotPrefab>("shotPrefab");
    c.Field<&MainBossBrain::cameraShake>("cameraShake");
    c.Field<&MainBossBrain::bodyCollider>("bodyCollider");
    c.Field<&MainBossBrain::musicPlayer>("musicPlayer");
    c.Field<&MainBossBrain::fader>("fader");
    c.Field<&MainBossBrain::bossEncounter>("bossEncounter");
    c.Field<&MainBossBrain::pullSpeed>("pullSpeed");
    c.Field<&MainBossBrain::touchInput>("touchInput");
    c.Field<&MainBossBrain::defeatParticles>("defeatParticles");
    c.Field<&MainBossBrain::defeatAudio>("defeatAudio");
    c.Field<&MainBossBrain::bossArena>("bossArena");
    c.Constructor<&MainBossBrain::_ctor>();
    c.Method<&MainBossBrain::Start>("Start", kMethodPrivate);
    c.Method<&MainBossBrain::Update>("Update", kMethodPrivate);
    c.Method<&MainBossBrain::StartFirstAction>("StartFirstAction");
    c.Method<&MainBossBrain::RequestNext>("RequestNext");
    c.Method<&MainBossBrain::PickNearestTarget>("PickNearestTarget");
    c.Method<&MainBossBrain::ChooseAction>("ChooseAction");
    c.Method<&MainBossBrain::UpdateFacing>("UpdateFacing");
    c.Method<&MainBossBrain::TrackTarget>("TrackTarget");
    c.Method<&MainBossBrain::UpdateBlocked>("UpdateBlocked");
    c.Method<&MainBossBrain::UpdateDirection>("UpdateDirection");
    // RequestNext starts its routine by name, as Defeat does for its sequence, so the names
    // registered for such routines must stay in step with the constants passed there.
    c.Method<&MainBossBrain::Next>("Next", kMethodPrivate);
    c.Method<&MainBossBrain::RestartActions>("RestartActions");
    c.Method<&MainBossBrain::Defeat>("Defeat");
    c.Method<&MainBossBrain::DefeatSequence>("DefeatSequence", kMethodPrivate);
    c.Method<&MainBossBrain::ParticleSwell>("ParticleSwell", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Mathf;
using OrvexEngine::Time;
using OrvexEngine::Vector3;

constexpr float kChaseStopDistance = 10.0f;
constexpr float kStrayDistance = 50.0f;
// Two draws of 0 to 199 stop the chase: once per hundred frames on average.
constexpr int32_t kStrayDraws = 200;
constexpr int32_t kStoppingDraws = 2;

constexpr float kDefeatShake = 0.05f;
constexpr float kDefeatMusicFadeRate = 5.0f;
constexpr float kShakeRampEnd = 1.9f;
constexpr float kShakeRampTarget = 2.0f;
constexpr float kShakeRampRate = 2.0f;
// The pull takes the controls within 6 units and ends within 2.
constexpr float kPullHoldDistance = 6.0f;
constexpr float kPullEndDistance = 2.0f;
constexpr float kPullTopSpeed = 5.0f;
constexpr float kPullAcceleration = 0.125f;
constexpr float kWhiteSeconds = 5.0f;
constexpr float kSilenceSeconds = 5.0f;

// The same kind of approach: growing toward 60 at a rate of 0.75, a size near 0 passes 39 after
// about 1.4 seconds. In that time the volume covers only about 7 percent of its way to 1.
constexpr float kSwellEndSize = 39.0f;
constexpr float kSwellTargetSize = 60.0f;
constexpr float kSwellSizeRate = 0.75f;
constexpr float kSwellVolumeRate = 0.05f;

float ShipDistance(MainBossBrain* brain)
{
    return Vector3::Distance(xelcor::NullCheck(brain->ship)->get_position(), brain->get_transform()->get_position());
}
}

void MainBossBrain::_ctor()
{
    actions = ActionList::New();
    weights = WeightList::New();
    // Half a turn about the y axis faces the visual the other way; the right-hand facing gets no
    // value here.
    leftFacingEuler = Vector3{0.0f, 180.0f, 0.0f};
}

void MainBossBrain::Start()
{
    bodyCollider = GetComponent<OrvexEngine::Collider2D>();
    mover = GetComponent<DirectionalMover>();
}

void MainBossBrain::Update()
{
    if (!active)
        return;
    BrainSteering::ChaseStep(this);
    // Tested after the chase step, so it reads the distance as that step left it.
    if (distance > kStrayDistance)
        MaybeStopChasing();
}

// The draw is made once per frame, so the wait depends on the frame rate: about 1.7 seconds on
// average at 60 frames per second. The integer range leaves out its upper bound, so 0 and 1 out of
// 0 to 199 stop the chase. Only active is cleared; the current action's own routine goes on.
void MainBossBrain::MaybeStopChasing()
{
    if (OrvexEngine::Random::Range(0, kStrayDraws) < kStoppingDraws)
        active = false;
}

// The routine runs on the brain, not on the action that asks, so the StopAllCoroutines in Defeat
// also ends a choice still pending.
void MainBossBrain::RequestNext() { StartRoutineByName(this, Names::kNextActionRoutine); }

void MainBossBrain::PickNearestTarget() { BrainSteering::PickNearestTarget(this); }

int32_t MainBossBrain::ChooseAction() { return BrainSteering::ChooseAction(this); }

void MainBossBrain::UpdateFacing() { BrainSteering::UpdateFacing(this); }

void MainBossBrain::UpdateBlocked() { BrainSteering::UpdateBlocked(this); }

void MainBossBrain::UpdateDirection() { BrainSteering::UpdateDirection(this); }

void MainBossBrain::TrackTarget() { BrainSteering::TrackTarget(this, kChaseStopDistance); }

System::Collections::IEnumerator* MainBossBrain::Next()
{
    return Routine(BrainSteering::RunNext(this));
}

// The virtual call reaches an Execute overridden by the action's class. The index must lie within
// the list, so even the first action needs a list that is not empty.
void MainBossBrain::ExecuteAction(int32_t index)
{
    xelcor::CallVirtual<&MainBossAction::Execute>(xelcor::NullCheck(xelcor::NullCheck(actions)->get_Item(index)));
}

void MainBossBrain::RestartActions()
{
    // Cancelling has to come first; the other way round, the first action would be cancelled as
    // soon as it had started.
    BrainSteering::StopAndCancelActions(this);
    ExecuteAction(kFirstAction);
}

void MainBossBrain::Defeat()
{
    BrainSteering::StopAndCancelActions(this);
    // This must precede the start of the defeat sequence, which runs on this same object and would
    // be stopped along with the rest.
    StopAllCoroutines();
    xelcor::NullCheck(bodyCollider)->set_enabled(false);
    // In a level this must not be the brain's own object or one of its parents: an inactive object
    // runs no coroutines, and the defeat sequence still has to play here.
    xelcor::NullCheck(hideObject)->SetActive(false);
    GameDataManager* data = RequiredGameData();
    // The boss scene leaves here, so the shake, the music fade and the pull belong to a level
    // only.
    if (data->bossScene)
    {
        xelcor::NullCheck(bossArena)->OnBossDestroyed();
        return;
    }
    // Calls already scheduled on the shaker are dropped first, as they could otherwise fire during
    // the continuous shake.
    xelcor::NullCheck(cameraShake)->CancelInvoke();
    cameraShake->ShakeContinuous(kDefeatShake);
    if (!data->musicOff)
        xelcor::NullCheck(musicPlayer)->FadeOut(kDefeatMusicFadeRate);
    StartRoutineByName(this, Names::kDefeatSequenceRoutine);
}

void MainBossBrain::HoldInput()
{
    // Clearing inputEnabled alone would leave a touch that is already down recorded as held.
    TouchInputController* input = xelcor::NullCheck(touchInput);
    input->inputEnabled = false;
    input->touching = false;
    input->secondaryHeld = false;
}

System::Collections::IEnumerator* MainBossBrain::DefeatSequence()
{
    return Routine(RunDefeatSequence(this));
}

XELCOR_ITERATOR xelcor::Iterator MainBossBrain::RunDefeatSequence(MainBossBrain* self)
{
    // The swell runs beside this sequence instead of being waited for, and raises the volume of
    // the same audio source that is started next.
    self->StartCoroutine(self->ParticleSwell());
    OrvexEngine::AudioSource* audio = xelcor::NullCheck(self->defeatAudio);
    // An audio source on an inactive object does not play, so the object is switched on before
    // Play.
    audio->get_gameObject()->SetActive(true);
    audio->Play();

    CameraShake* shake = xelcor::NullCheck(self->cameraShake);
    while (shake->amount < kShakeRampEnd)
    {
        shake->amount = Mathf::Lerp(shake->amount, kShakeRampTarget, kShakeRampRate * Time::get_deltaTime());
        co_yield nullptr;
    }

    OrvexEngine::Transform* ship = xelcor::NullCheck(self->ship);
    xelcor::NullCheck(ship->GetComponent<ShotLauncher>())->set_enabled(false);
    ShipMover* shipMover = xelcor::NullCheck(ship->GetComponent<ShipMover>());
    shipMover->holdHeight = true;
    // The pull has no time limit; only the distance ends it. Until the ship is within 6 units its
    // controls are left alone, and from there they are taken again on each frame.
    while (ShipDistance(self) > kPullEndDistance)
    {
        if (ShipDistance(self) <= kPullHoldDistance)
        {
            self->HoldInput();
            shipMover->thrusting = false;
        }
        const float dt = Time::get_deltaTime();
        self->pullSpeed = Mathf::Lerp(self->pullSpeed, kPullTopSpeed, kPullAcceleration * dt);
        // pullSpeed is the share of the remaining gap closed per second, not units per second. At
        // a pullSpeed of 1 and a frame of 0.02 seconds, a ship 10 units away moves 2 percent of
        // the gap, 0.2 units.
        ship->set_position(Vector3::Lerp(ship->get_position(), self->get_transform()->get_position(), self->pullSpeed * dt));
        co_yield nullptr;
    }

    // A ship already within 2 units skips the loop above, so the controls are taken here too.
    self->HoldInput();
    ScreenFader* fader = xelcor::NullCheck(self->fader);
    // A child of an inactive object is inactive as well, so the fader's parent is switched on
    // before the fade begins.
    xelcor::NullCheck(fader->get_transform()->get_parent())->get_gameObject()->SetActive(true);
    fader->FadeToColor(1.0f, 1.0f, 1.0f);
    // The defeat sound plays on for 5 seconds after the fade starts, then 5 seconds pass without
    // it, so the scene load comes 10 seconds after the fade began.
    co_yield Waits::Seconds(kWhiteSeconds);
    audio->Stop();
    co_yield Waits::Seconds(kSilenceSeconds);
    xelcor::NullCheck(self->bossEncounter)->LoadBossScene();
}

System::Collections::IEnumerator* MainBossBrain::ParticleSwell()
{
    return Routine(RunParticleSwell(this));
}

XELCOR_ITERATOR xelcor::Iterator MainBossBrain::RunParticleSwell(MainBossBrain* self)
{
    OrvexEngine::ParticleSystem* particles = xelcor::NullCheck(self->defeatParticles);
    particles->get_gameObject()->SetActive(true);
    while (particles->get_startSize() < kSwellEndSize)
    {
        const float dt = Time::get_deltaTime();
        OrvexEngine::AudioSource* audio = xelcor::NullCheck(self->defeatAudio);
        audio->set_volume(Mathf::Lerp(audio->get_volume(), 1.0f, kSwellVolumeRate * dt));
        particles->set_startSize(Mathf::Lerp(particles->get_startSize(), kSwellTargetSize, kSwellSizeRate * dt));
        co_yield nullptr;
    }
}
}
