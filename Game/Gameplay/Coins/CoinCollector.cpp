/*
 * Handles a coin's pickup in a single trigger callback: the value is added to the total first, and
 * only then does the coin go back to its pool and the effect appear.
 */
#include "Game/Gameplay/Coins/CoinCollector.h"

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Coins/Coin.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CoinCollector, GameScripts::kGameAssemblyName, "", "CoinCollector", OrvexEngine::MonoBehaviour)
{
    using Game::CoinCollector;
    c.Flags(kTypeAttributePublic);
    c.Field<&CoinCollector::coinsCollected>("coinsCollected", kFieldPublic | kFieldNotSerialized);
    c.Field<&CoinCollector::soundEffects>("soundEffects");
    c.Field<&CoinCollector::pickupEffectPrefab>("pickupEffectPrefab");
    c.Method<&CoinCollector::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
}

namespace Game
{
void CoinCollector::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    using xelcor::NullCheck;
    // The tag is tested first because the Coin component is required below; an object with the
    // coin tag has to have one.
    if (!NullCheck(other)->CompareTag(System::String::FromUtf8(Names::kCoinTag)))
        return;
    const int32_t value = NullCheck(other->get_gameObject()->GetComponent<Coin>())->value;
    // The unsigned sum wraps on overflow instead of being undefined.
    coinsCollected = int32_t(uint32_t(coinsCollected) + uint32_t(value));
    // The pickup sound.
    NullCheck(soundEffects)->PlayEffect02();
    OrvexEngine::Transform* coin = other->get_transform();
    if (OrvexEngine::Object::op_Implicit(coin))
        PoolNamed(Names::kCoinPool)->Despawn(coin);
    // The effect appears at the collector's own position and rotation, not at the coin's.
    OrvexEngine::Transform* here = get_transform();
    PoolNamed(Names::kEffectsPool)->Spawn(NullCheck(pickupEffectPrefab), here->get_position(), here->get_rotation());
}
}
