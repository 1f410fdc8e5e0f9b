/*
 * Lends a trail effect from the smoke pool to one shot at a time. Attach spawns it, hangs it under
 * the shot and dresses its renderer from `width`, `time` and `trailColor`, so those must be set
 * beforehand. Release hands back whatever is still out.
 */
#include "Game/Gameplay/Ship/ProjectileTrail.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::ProjectileTrail, GameScripts::kGameAssemblyName, "", "ProjectileTrail", OrvexEngine::MonoBehaviour)
{
    using Game::ProjectileTrail;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ProjectileTrail::trailPrefab>("trailPrefab");
    c.Field<&ProjectileTrail::attached>("attached", kState);
    c.Field<&ProjectileTrail::detached>("detached", kState);
    c.Field<&ProjectileTrail::trailColor>("trailColor");
    c.Field<&ProjectileTrail::width>("width", kState);
    c.Field<&ProjectileTrail::time>("time", kState);
    c.Method<&ProjectileTrail::Attach>("Attach");
    c.Method<&ProjectileTrail::Detach>("Detach");
    c.Method<&ProjectileTrail::Release>("Release");
    c.Method<&ProjectileTrail::OnDisable>("OnDisable");
}

namespace Game
{
namespace
{
bool IsOut(OrvexEngine::Transform* trail)
{
    return OrvexEngine::Object::op_Implicit(trail) && trail->get_gameObject()->get_activeInHierarchy();
}

// Takes the pointer by reference to clear the caller's field even when nothing is despawned; a
// repeated Release, as from OnDisable, then finds null and does nothing.
void DespawnIfOut(OrvexEngine::Transform*& trail)
{
    if (IsOut(trail))
        PoolNamed(Names::kSmokePool)->Despawn(trail);
    trail = nullptr;
}
}

void ProjectileTrail::Attach()
{
    OrvexEngine::Transform* shot = get_transform();
    attached = PoolNamed(Names::kSmokePool)->Spawn(trailPrefab, shot->get_position(), shot->get_rotation());
    xelcor::NullCheck(attached)->SetParent(shot);
    OrvexEngine::TrailRenderer* renderer = xelcor::NullCheck(attached->GetComponent<OrvexEngine::TrailRenderer>());
    // The effect is pooled and may still carry another shot's settings, so every one used here is
    // written anew; equal start and end widths keep the band from tapering.
    renderer->set_enabled(true);
    renderer->set_startWidth(width);
    renderer->set_endWidth(width);
    renderer->set_time(time);
    xelcor::NullCheck(renderer->get_material())->set_color(trailColor);
}

void ProjectileTrail::Detach()
{
    detached = attached;
    xelcor::NullCheck(detached)->SetParent(nullptr);
}

void ProjectileTrail::Release()
{
    DespawnIfOut(attached);
    // After Detach both fields hold the same trail, so its state is tested again here before a
    // despawn.
    DespawnIfOut(detached);
}
}
