/*
 * Runs a pooled bomb through its fuse. Start fetches the camera shake and the sound player once,
 * while OnTakenFromPool resets what each use changes: colour, arming time and fuse sound. Update
 * then compares the level clock with armedAt plus fuseTime and either fades the bomb a step
 * further or calls Explode, which needs the references from Start.
 */
#include "Game/Gameplay/Pieces/TimedBomb.h"

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/ActionSupport.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::TimedBomb, GameScripts::kGameAssemblyName, "", "TimedBomb", OrvexEngine::MonoBehaviour)
{
    using Game::TimedBomb;
    c.Flags(kTypeAttributePublic);
    c.Field<&TimedBomb::fuseTime>("fuseTime");
    c.Field<&TimedBomb::spriteRenderer>("spriteRenderer");
    c.Field<&TimedBomb::fuseSound>("fuseSound");
    c.Field<&TimedBomb::armedAt>("armedAt");
    c.Field<&TimedBomb::soundPlayer>("soundPlayer");
    c.Field<&TimedBomb::explosionPrefab>("explosionPrefab");
    c.Field<&TimedBomb::cameraShake>("cameraShake");
    c.Method<&TimedBomb::Start>("Start", kMethodPrivate);
    c.Method<&TimedBomb::OnTakenFromPool>("OnTakenFromPool", kMethodPrivate);
    c.Method<&TimedBomb::Update>("Update", kMethodPrivate);
    c.Method<&TimedBomb::Explode>("Explode");
}

namespace Game
{
namespace
{
using OrvexEngine::Color;
using OrvexEngine::Mathf;
using xelcor::NullCheck;

constexpr float kLoudestFuse = 0.5f;
constexpr float kHighestFusePitch = 0.25f;
constexpr float kExplosionShake = 20.0f;
}

void TimedBomb::Start()
{
    cameraShake = NullCheck(OrvexEngine::Camera::get_main())->GetComponent<CameraShake>();
    soundPlayer = ActionSupport::SoundPlayer();
}

void TimedBomb::OnTakenFromPool()
{
    NullCheck(spriteRenderer)->set_color(Color::get_black());
    armedAt = OrvexEngine::Time::get_timeSinceLevelLoad();
    OrvexEngine::AudioSource* fuse = NullCheck(fuseSound);
    // The fades in Update start from the current values, so a reused bomb has to be put back to
    // silence here.
    fuse->set_volume(0.0f);
    fuse->set_pitch(0.0f);
    fuse->Play();
}

void TimedBomb::Update()
{
    if (OrvexEngine::Time::get_timeSinceLevelLoad() >= armedAt + fuseTime)
    {
        Explode();
        // Explode has already handed the bomb back to the pool, so the fade must not go on. A
        // fuseTime of 0 also ends here, before the divisions by it below.
        return;
    }
    const float frame = OrvexEngine::Time::get_deltaTime();
    OrvexEngine::AudioSource* fuse = NullCheck(fuseSound);
    // Each step covers a share of the gap that is left, so the sound nears its limit without quite
    // reaching it. With a fuse of 2 seconds and frames of 0.02, each step takes 1% and the volume
    // ends near 0.32, not 0.5.
    fuse->set_pitch(Mathf::Lerp(fuse->get_pitch(), kHighestFusePitch, frame / fuseTime));
    fuse->set_volume(Mathf::Lerp(fuse->get_volume(), kLoudestFuse, frame / fuseTime));
    OrvexEngine::SpriteRenderer* sprite = NullCheck(spriteRenderer);
    sprite->set_color(Color::Lerp(sprite->get_color(), Color::get_white(), fuseTime * frame));
}

// Does not look at the fuse, so a call from elsewhere sets the bomb off at once. The explosion is
// spawned before the despawn, while the bomb's transform still gives the place.
void TimedBomb::Explode()
{
    NullCheck(soundPlayer)->PlayEffect16();
    NullCheck(cameraShake)->Shake(kExplosionShake);
    OrvexEngine::Transform* own = get_transform();
    PoolNamed(Names::kEffectsPool)->Spawn(NullCheck(explosionPrefab), own->get_position(), own->get_rotation());
    PoolNamed(Names::kObjectsPool)->Despawn(own);
}
}
