#pragma once

// The charged beam both bosses fire: the beam shows with a flicker while the hum rises toward the
// action's `humVolume` and `humPitch` at a rate drawn per charge, the action aiming at the
// brain's target all the while; then one large shot fires with a camera shake. A charge whose
// `running` is cleared fires at once; a cancel hides the beam and silences the hum. The actions
// hold fields of the same names, so one template serves both.

#include <cmath>

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game::BeamCharge
{
inline constexpr float kDefaultHumVolume = 1.0f;
inline constexpr float kDefaultHumPitch = 0.25f;
inline constexpr float kSlowestCharge = 2.0f;
inline constexpr float kFastestCharge = 6.0f;
inline constexpr float kFlickerSeconds = 0.05f;
// The charge ends this close below the wanted hum volume.
inline constexpr float kChargedMargin = 0.1f;
inline constexpr float kBeamShake = 5.0f;
inline constexpr float kDegreesPerRadian = 57.29578f;

inline OrvexEngine::AudioSource* HumOf(SoundEffectsPlayer* soundPlayer)
{
    return xelcor::NullCheck(xelcor::NullCheck(soundPlayer)->source15);
}

// The visible beam, held as its object or as a component on it.
inline OrvexEngine::GameObject* BeamObjectOf(OrvexEngine::GameObject* beam) { return xelcor::NullCheck(beam); }
inline OrvexEngine::GameObject* BeamObjectOf(OrvexEngine::Component* beam) { return xelcor::NullCheck(beam)->get_gameObject(); }

inline CameraShake* MainCameraShake()
{
    return xelcor::NullCheck(OrvexEngine::Camera::get_main())->GetComponent<CameraShake>();
}

template <typename Action>
void AimAtTarget(Action* self)
{
    using OrvexEngine::Vector3;
    OrvexEngine::Transform* own = self->get_transform();
    const Vector3 offset = Vector3::op_Subtraction(xelcor::NullCheck(xelcor::NullCheck(self->brain)->target)->get_position(), own->get_position());
    const float degrees = std::atan2(offset.y, offset.x) * kDegreesPerRadian;
    own->set_rotation(OrvexEngine::Quaternion::AngleAxis(degrees, Vector3::get_forward()));
}

template <typename Action>
void RaiseHum(Action* self)
{
    using OrvexEngine::Mathf;
    OrvexEngine::AudioSource* hum = HumOf(self->soundPlayer);
    const float step = self->chargeRate * OrvexEngine::Time::get_deltaTime();
    hum->set_volume(Mathf::Lerp(hum->get_volume(), self->humVolume, step));
    hum->set_pitch(Mathf::Lerp(hum->get_pitch(), self->humPitch, step));
}

template <typename Action>
void Cancel(Action* self)
{
    self->running = false;
    BeamObjectOf(self->beamObject)->SetActive(false);
    HumOf(self->soundPlayer)->Stop();
}

template <typename Action>
void Fire(Action* self)
{
    xelcor::NullCheck(self->soundPlayer)->PlayEffect19();
    xelcor::NullCheck(self->cameraShake)->Shake(kBeamShake);
    OrvexEngine::Transform* own = self->get_transform();
    PoolNamed(Names::kShotPool)->Spawn(xelcor::NullCheck(self->beamShotPrefab), own->get_position(), own->get_rotation());
    xelcor::NullCheck(self->brain)->active = false;
    Cancel(self);
}

template <typename Action>
XELCOR_ITERATOR xelcor::Iterator Run(Action* self)
{
    self->chargeRate = OrvexEngine::Random::Range(kSlowestCharge, kFastestCharge);
    self->running = true;
    auto* brain = xelcor::NullCheck(self->brain);
    brain->chaseSpeed = self->speed;
    brain->active = true;
    brain->PickNearestTarget();

    OrvexEngine::GameObject* beam = BeamObjectOf(self->beamObject);
    beam->SetActive(true);
    co_yield Waits::Seconds(kFlickerSeconds);
    beam->SetActive(false);
    co_yield Waits::Seconds(kFlickerSeconds);
    beam->SetActive(true);
    OrvexEngine::AudioSource* hum = HumOf(self->soundPlayer);
    hum->set_volume(0.0f);
    hum->set_pitch(0.0f);
    self->soundPlayer->PlayEffect15();

    while (self->running && hum->get_volume() < self->humVolume - kChargedMargin)
    {
        AimAtTarget(self);
        RaiseHum(self);
        co_yield nullptr;
    }
    Fire(self);
    co_yield Waits::Seconds(self->delay);
    xelcor::NullCheck(self->brain)->RequestNext();
}
}
