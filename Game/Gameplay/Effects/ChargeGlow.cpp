/*
 * Mirrors the attack controller's charge onto an object's size and sound. Each Update copies the
 * charge numbers, then UpdateScale turns them into `ratio`, which UpdateHum reads, so those two
 * must run in that order. The pool callbacks frame each use: the hand-out resets size, volume and
 * the `fading` latch, and the return clears the controller's reference.
 */
#include "Game/Gameplay/Effects/ChargeGlow.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ChargeGlow, GameScripts::kGameAssemblyName, "", "ChargeGlow", OrvexEngine::MonoBehaviour)
{
    using Game::ChargeGlow;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ChargeGlow::scale>("scale", kState);
    c.Field<&ChargeGlow::chargeLevel>("chargeLevel", kState);
    c.Field<&ChargeGlow::maxCharge>("maxCharge", kState);
    c.Field<&ChargeGlow::ratio>("ratio", kState);
    c.Field<&ChargeGlow::ship>("ship", kState);
    c.Field<&ChargeGlow::hum>("hum", kState);
    c.Field<&ChargeGlow::fading>("fading", kState);
    c.Field<&ChargeGlow::volume>("volume", kState);
    c.Field<&ChargeGlow::attack>("attack", kState);
    c.Method<&ChargeGlow::Awake>("Awake");
    c.Method<&ChargeGlow::Start>("Start");
    c.Method<&ChargeGlow::OnTakenFromPool>("OnTakenFromPool");
    c.Method<&ChargeGlow::OnReturnedToPool>("OnReturnedToPool");
    c.Method<&ChargeGlow::Update>("Update");
}

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

// A full charge shows the glow at twice its prefab size and the hum at half volume.
constexpr float kGlowFullScale = 2.0f;
constexpr float kHumFullVolume = 0.5f;
// The fade only closes a share of the remaining distance each frame and so never quite reaches
// zero; this level is where it counts as silent.
constexpr float kHumSilentVolume = 0.01f;
constexpr float kHumPitchPerLevel = 0.05f;
}

void ChargeGlow::Awake() { hum = GetComponent<OrvexEngine::AudioSource>(); }

void ChargeGlow::Start()
{
    ship = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kShipTag));
    attack = xelcor::NullCheck(ship)->GetComponent<PlayerAttackController>();
}

void ChargeGlow::OnTakenFromPool(Quillomar::SpawnPool*)
{
    xelcor::NullCheck(GetComponent<OrvexEngine::Renderer>())->set_enabled(true);
    // A reused instance would otherwise keep its last size until its first Update.
    get_transform()->set_localScale(Vector3::get_zero());
    // Clearing the latch is enough to make UpdateHum take the volume from the charge again, so
    // `volume` itself needs no reset.
    fading = false;
    xelcor::NullCheck(hum)->set_volume(0.0f);
}

void ChargeGlow::OnReturnedToPool(Quillomar::SpawnPool*) { xelcor::NullCheck(attack)->chargeGlow = nullptr; }

void ChargeGlow::Update()
{
    PlayerAttackController* controller = xelcor::NullCheck(attack);
    if (!controller->pressHeld)
        PoolNamed(Names::kObjectsPool)->Despawn(get_transform());
    // Both numbers become floats before they are divided: level 3 of 4 gives a ratio of 0.75, a
    // scale of 1.5 and a volume of 0.375.
    chargeLevel = static_cast<float>(controller->chargeLevel);
    maxCharge = static_cast<float>(controller->maxCharge);
    UpdateScale();
    UpdateHum();
}

void ChargeGlow::UpdateScale()
{
    ratio = chargeLevel / maxCharge;
    const float size = kGlowFullScale * ratio;
    scale = Vector3{size, size, size};
    get_transform()->set_localScale(scale);
}

void ChargeGlow::UpdateHum()
{
    const float base = fading ? volume : ratio * kHumFullVolume;
    volume = base;
    OrvexEngine::AudioSource* source = xelcor::NullCheck(hum);
    // The exact comparison works because equal level and maximum divide to exactly 1, and 1 times
    // 0.5 is exactly 0.5. From then on `fading` keeps this branch in use even if the ratio
    // changes.
    if (fading || base == kHumFullVolume)
    {
        fading = true;
        // The frame time is the share lost: a frame of 0.02 s takes the volume from 0.5 to 0.49,
        // and silence comes after roughly 4 s.
        volume = OrvexEngine::Mathf::Lerp(base, 0.0f, OrvexEngine::Time::get_deltaTime());
        if (volume <= kHumSilentVolume)
            source->Stop();
    }
    source->set_volume(volume);
    // The pitch follows the level itself, not the ratio, also during the fade: level 20 plays at
    // pitch 1.
    source->set_pitch(chargeLevel * kHumPitchPerLevel);
}
}
