/*
 * Returns its own object to the coin pool on request, the same pool that CoinRain draws from and
 * that CoinCollector and CoinExpiry give coins back to.
 */
#include "Game/Gameplay/Coins/CoinReturn.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CoinReturn, GameScripts::kGameAssemblyName, "", "CoinReturn", OrvexEngine::MonoBehaviour)
{
    using Game::CoinReturn;
    c.Flags(kTypeAttributePublic);
    c.Method<&CoinReturn::Start>("Start", kMethodPrivate);
    c.Method<&CoinReturn::ReturnCoin>("ReturnCoin");
}

namespace Game
{
void CoinReturn::ReturnCoin() { PoolNamed(Names::kCoinPool)->Despawn(get_transform()); }
}
