/*
 * Sizes the circular trigger once in Start, then passes the coins that enter it to Coin::Attract,
 * which does the moving.
 */
#include "Game/Gameplay/Coins/CoinMagnet.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Coins/Coin.h"
#include "Game/Gameplay/Creatures/CreatureDifficulty.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CoinMagnet, GameScripts::kGameAssemblyName, "", "CoinMagnet", OrvexEngine::MonoBehaviour)
{
    using Game::CoinMagnet;
    c.Flags(kTypeAttributePublic);
    c.Field<&CoinMagnet::radius>("radius");
    c.Constructor<&CoinMagnet::_ctor>();
    c.Method<&CoinMagnet::Start>("Start", kMethodPrivate);
    c.Method<&CoinMagnet::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
}

namespace Game
{
void CoinMagnet::Start()
{
    // The sum wraps as the managed integer addition does.
    radius = float(int32_t(uint32_t(xelcor::NullCheck(FindGameData())->magnetRange) + uint32_t(kBaseRadius)));
    // A magnetRange of 3 gives a radius of 8, replacing the constructor's 10. A range changed
    // after Start has no effect on this magnet.
    xelcor::NullCheck(GetComponent<OrvexEngine::CircleCollider2D>())->set_radius(radius);
}

void CoinMagnet::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    OrvexEngine::GameObject* entered = xelcor::NullCheck(other)->get_gameObject();
    // Other objects may enter the trigger too; the layer test keeps them from the lookup below,
    // which requires a Coin.
    if (entered->get_layer() != Names::kCoinLayer)
        return;
    xelcor::NullCheck(entered->GetComponent<Coin>())->Attract();
}
}
