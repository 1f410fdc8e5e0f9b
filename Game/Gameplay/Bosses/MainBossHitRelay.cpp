/*
 * Passes collision and trigger contacts to the shared boss hit rules, together with the health
 * component of the same object, and keeps what each call returns.
 */
#include "Game/Gameplay/Bosses/MainBossHitRelay.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/BossHitRules.h"
#include "Game/Gameplay/Bosses/MainBossHealth.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::MainBossHitRelay, GameScripts::kGameAssemblyName, "", "MainBossHitRelay", OrvexEngine::MonoBehaviour)
{
    using Game::MainBossHitRelay;
    c.Flags(kTypeAttributePublic);
    c.Field<&MainBossHitRelay::receiver>("receiver");
    c.Field<&MainBossHitRelay::lastCollision>("lastCollision");
    c.Field<&MainBossHitRelay::lastTrigger>("lastTrigger");
    c.Method<&MainBossHitRelay::Start>("Start", kMethodPrivate);
    c.Method<&MainBossHitRelay::OnCollisionEnter2D>("OnCollisionEnter2D", kMethodPrivate);
    c.Method<&MainBossHitRelay::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
}

namespace Game
{
// Looks only on this object, so the health component must sit beside the relay. Both handlers
// below hand over this pointer as it stands, without a check of their own.
void MainBossHitRelay::Start() { receiver = GetComponent<MainBossHealth>(); }

void MainBossHitRelay::OnCollisionEnter2D(OrvexEngine::Collision2D* collision) { lastCollision = BossHitRules::OnStruck(receiver, collision); }

// Each contact overwrites the result of the one before; collisions and triggers keep theirs in
// separate fields.
void MainBossHitRelay::OnTriggerEnter2D(OrvexEngine::Collider2D* other) { lastTrigger = BossHitRules::OnPassedThrough(receiver, other); }
}
