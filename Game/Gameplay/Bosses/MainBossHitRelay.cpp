#include "Game/Gameplay/Bosses/MainBossHitRelay.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/MainBossHealth.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Collision2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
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
namespace
{
constexpr float kPlainHit = 1.0f;
}

void MainBossHitRelay::Start() { receiver = GetComponent<MainBossHealth>(); }

void MainBossHitRelay::OnCollisionEnter2D(OrvexEngine::Collision2D* collision)
{
    lastCollision = xelcor::NullCheck(collision)->get_gameObject();
    if (lastCollision->get_layer() == Names::kPlayerShotLayer)
    {
        xelcor::NullCheck(receiver)->TakeDamage(false, kPlainHit);
        PoolNamed(Names::kShotPool)->Despawn(collision->get_transform());
    }
    if (lastCollision->get_layer() == Names::kContactHazardLayer)
        xelcor::NullCheck(receiver)->TakeDamage(false, kPlainHit);
}

void MainBossHitRelay::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    lastTrigger = xelcor::NullCheck(other)->get_gameObject();
    if (lastTrigger->get_layer() != Names::kPlayerShotLayer)
        return;
    PlayerProjectile* shot = xelcor::NullCheck(lastTrigger->GetComponent<PlayerProjectile>());
    xelcor::NullCheck(receiver)->TakeDamage(true, float(shot->power));
}
}
