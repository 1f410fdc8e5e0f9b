#include "Game/Gameplay/Bosses/BeamAction.h"

#include <cmath>

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/BeamBossBrain.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BeamAction, GameScripts::kGameAssemblyName, "", "BeamAction", Game::BeamBossAction)
{
    using Game::BeamAction;
    c.Flags(kTypeAttributePublic);
    c.Field<&BeamAction::humVolume>("humVolume");
    c.Field<&BeamAction::humPitch>("humPitch");
    c.Field<&BeamAction::beamShotPrefab>("beamShotPrefab");
    c.Field<&BeamAction::beamObject>("beamObject");
    c.Field<&BeamAction::cameraShake>("cameraShake");
    c.Field<&BeamAction::chargeRate>("chargeRate");
    c.Constructor<&BeamAction::_ctor>();
    c.Method<&BeamAction::Awake>("Awake", kMethodPrivate);
    c.Virtual<&BeamAction::Perform>("Perform");
    c.Virtual<&BeamAction::Cancel>("Cancel");
}

namespace Game
{
namespace
{
using OrvexEngine::AudioSource;
using OrvexEngine::Mathf;
using OrvexEngine::Vector3;

constexpr float kSlowestCharge = 2.0f;
constexpr float kFastestCharge = 6.0f;
constexpr float kFlickerSeconds = 0.05f;
// The charge ends this close below the wanted hum volume.
constexpr float kChargedMargin = 0.1f;
constexpr float kBeamShake = 5.0f;
constexpr float kDegreesPerRadian = 57.29578f;

AudioSource* HumOf(SoundEffectsPlayer* soundPlayer)
{
    return xelcor::NullCheck(xelcor::NullCheck(soundPlayer)->source15);
}
}

void BeamAction::_ctor()
{
    BeamBossAction::_ctor();
    humVolume = 1.0f;
    humPitch = 0.25f;
}

void BeamAction::Awake()
{
    cameraShake = xelcor::NullCheck(OrvexEngine::Camera::get_main())->GetComponent<CameraShake>();
}

System::Collections::IEnumerator* BeamAction::Perform()
{
    return Routine(RunPerform(this));
}

XELCOR_ITERATOR xelcor::Iterator BeamAction::RunPerform(BeamAction* self)
{
    self->chargeRate = OrvexEngine::Random::Range(kSlowestCharge, kFastestCharge);
    self->running = true;
    BeamBossBrain* brain = xelcor::NullCheck(self->brain);
    brain->chaseSpeed = self->speed;
    brain->active = true;
    brain->PickNearestTarget();

    OrvexEngine::GameObject* beam = xelcor::NullCheck(self->beamObject);
    beam->SetActive(true);
    co_yield Waits::Seconds(kFlickerSeconds);
    beam->SetActive(false);
    co_yield Waits::Seconds(kFlickerSeconds);
    beam->SetActive(true);
    AudioSource* hum = HumOf(self->soundPlayer);
    hum->set_volume(0.0f);
    hum->set_pitch(0.0f);
    self->soundPlayer->PlayEffect15();

    while (self->running && hum->get_volume() < self->humVolume - kChargedMargin)
    {
        self->AimAtTarget();
        self->RaiseHum();
        co_yield nullptr;
    }
    self->Fire();
    co_yield Waits::Seconds(self->delay);
    xelcor::NullCheck(self->brain)->RequestNext();
}

void BeamAction::AimAtTarget()
{
    OrvexEngine::Transform* own = get_transform();
    const Vector3 offset = Vector3::op_Subtraction(xelcor::NullCheck(xelcor::NullCheck(brain)->target)->get_position(), own->get_position());
    const float degrees = std::atan2(offset.y, offset.x) * kDegreesPerRadian;
    own->set_rotation(OrvexEngine::Quaternion::AngleAxis(degrees, Vector3::get_forward()));
}

void BeamAction::RaiseHum()
{
    AudioSource* hum = HumOf(soundPlayer);
    const float step = chargeRate * OrvexEngine::Time::get_deltaTime();
    hum->set_volume(Mathf::Lerp(hum->get_volume(), humVolume, step));
    hum->set_pitch(Mathf::Lerp(hum->get_pitch(), humPitch, step));
}

void BeamAction::Fire()
{
    xelcor::NullCheck(soundPlayer)->PlayEffect19();
    xelcor::NullCheck(cameraShake)->Shake(kBeamShake);
    OrvexEngine::Transform* own = get_transform();
    PoolNamed(Names::kShotPool)->Spawn(xelcor::NullCheck(beamShotPrefab), own->get_position(), own->get_rotation());
    running = false;
    xelcor::NullCheck(brain)->active = false;
    xelcor::NullCheck(beamObject)->SetActive(false);
    HumOf(soundPlayer)->Stop();
}

void BeamAction::Cancel()
{
    running = false;
    xelcor::NullCheck(beamObject)->SetActive(false);
    HumOf(soundPlayer)->Stop();
}
}
