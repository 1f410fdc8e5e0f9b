/*
 * Passes physics contacts to the health component found in Start and leaves the damage rules to
 * the shared BossHitRules templates.
 */
#include "Game/Gameplay/Bosses/BeamBossHitRelay.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/BeamBossHealth.h"
#include "Game/Gameplay/Bosses/BossHitRules.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BeamBossHitRelay, GameScripts::kGameAssemblyName, "", "BeamBossHitRelay", OrvexEngine::MonoBehaviour)
{
    using Game::BeamBossHitRelay;
    c.Flags(kTypeAttributePublic);
    c.Field<&BeamBossHitRelay::receiver>("receiver");
    c.Field<&BeamBossHitRelay::lastCollision>("lastCollision");
    c.Field<&BeamBossHitRelay::lastTrigger>("lastTrigger");
    c.Method<&BeamBossHitRelay::Start>("Start", kMethodPrivate);
    c.Method<&BeamBossHitRelay::OnCollisionEnter2D>("OnCollisionEnter2D", kMethodPrivate);
    c.Method<&BeamBossHitRelay::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
}

namespace Game
{
// The health must be on this same object; otherwise the first shot or hazard fails the receiver's
// null check.
void BeamBossHitRelay::Start() { receiver = GetComponent<BeamBossHealth>(); }

// The struck object is stored whatever its layer, so `lastCollision` can hold something that did
// no damage.
void BeamBossHitRelay::OnCollisionEnter2D(OrvexEngine::Collision2D* collision) { lastCollision = BossHitRules::OnStruck(receiver, collision); }

void BeamBossHitRelay::OnTriggerEnter2D(OrvexEngine::Collider2D* other) { lastTrigger = BossHitRules::OnPassedThrough(receiver, other); }
}
