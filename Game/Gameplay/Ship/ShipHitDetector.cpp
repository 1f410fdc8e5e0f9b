/*
 * Sorts trigger contacts by tag, works out the damage and hands it to either the shield or the hit
 * points. The target is chosen afresh at each contact, so a hit that empties the shield still goes
 * to the shield and the next one reaches the hit points. Contacts with other tags do nothing.
 */
#include "Game/Gameplay/Ship/ShipHitDetector.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Lifetime/IntSetting.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Game/Gameplay/Ship/ShipShield.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ShipHitDetector, GameScripts::kGameAssemblyName, "", "ShipHitDetector", OrvexEngine::MonoBehaviour)
{
    using Game::ShipHitDetector;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShipHitDetector::shieldCharge>("shieldCharge");
    c.Field<&ShipHitDetector::shield>("shield");
    c.Field<&ShipHitDetector::health>("health");
    c.Method<&ShipHitDetector::OnTriggerEnter2D>("OnTriggerEnter2D");
}

namespace Game
{
namespace
{
bool Tagged(OrvexEngine::Component* hitter, const char* tag) { return hitter->CompareTag(System::String::FromUtf8(tag)); }
}

// A hit is never split. With a shield charge of 1 and a ram of 3, Absorb gets all 3 and TakeDamage
// is not called.
void ShipHitDetector::Hurt(float damage)
{
    if (xelcor::NullCheck(shieldCharge)->health > 0.0f)
        xelcor::NullCheck(shield)->Absorb(damage);
    else
        xelcor::NullCheck(health)->TakeDamage(damage);
}

void ShipHitDetector::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    if (Tagged(xelcor::NullCheck(other), Names::kCreatureShotTag))
    {
        Hurt(1.0f);
        // The layer decides only the despawn: a tagged shot on another layer hurts just the same
        // but is not returned to the pool here.
        if (other->get_gameObject()->get_layer() == Names::kCreatureShotLayer)
            PoolNamed(Names::kShotPool)->Despawn(other->get_transform());
        return;
    }
    // A ramming creature's damage is the int setting on it.
    if (Tagged(other, Names::kRammingCreatureTag))
        Hurt(float(xelcor::NullCheck(other->GetComponent<IntSetting>())->value));
}
}
