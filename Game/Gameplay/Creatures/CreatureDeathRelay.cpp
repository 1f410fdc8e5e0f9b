/*
 * Ends a creature's life in two steps: it cuts the creature's ties to the level, then lets the
 * reward on the parent object pay out and return the creature to its pool. Start collects the
 * partners, most of them from the parent. DeathForwarder goes to its reward directly, without
 * unregistering anything, and its reward reference has to be assigned from outside.
 */
#include "Game/Gameplay/Creatures/CreatureDeathRelay.h"

#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Game/Gameplay/Creatures/CreatureReward.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/VisualTint.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::CreatureDeathRelay, GameScripts::kGameAssemblyName, "", "CreatureDeathRelay", OrvexEngine::MonoBehaviour)
{
    using Game::CreatureDeathRelay;
    c.Flags(kTypeAttributePublic);
    c.Field<&CreatureDeathRelay::hitScript>("hitScript");
    c.Field<&CreatureDeathRelay::reward>("reward");
    c.Field<&CreatureDeathRelay::health>("health");
    c.Field<&CreatureDeathRelay::companion>("companion");
    c.Field<&CreatureDeathRelay::carriedCargo>("carriedCargo");
    c.Method<&CreatureDeathRelay::Start>("Start", kMethodFamily);
    c.Virtual<&CreatureDeathRelay::Die>("Die");
    c.Method<&CreatureDeathRelay::Unregister>("Unregister");
}

XELCOR_DEFINE_CLASS(Game::DeathForwarder, GameScripts::kGameAssemblyName, "", "DeathForwarder", OrvexEngine::MonoBehaviour)
{
    using Game::DeathForwarder;
    c.Flags(kTypeAttributePublic);
    c.Field<&DeathForwarder::reward>("reward");
    c.Method<&DeathForwarder::Die>("Die");
}

namespace Game
{
using xelcor::NullCheck;

void CreatureDeathRelay::Start()
{
    // The script must sit on a direct child of the creature root; without a parent it fails here.
    OrvexEngine::Transform* root = NullCheck(get_transform()->get_parent());
    hitScript = root->GetComponent<CreatureDamageReceiver>();
    reward = root->GetComponent<CreatureReward>();
    health = root->GetComponent<HealthRecord>();
    companion = GetComponent<VisualTint>();
}

void CreatureDeathRelay::Unregister()
{
    GameDataManager* data = RequiredGameData();
    // The live list holds root transforms, so the parent is removed, not this child. While a boss
    // is pending or in a boss scene the list is not touched.
    if (!data->bossPending && !data->bossScene)
        NullCheck(NullCheck(CreatureSpawner::instance)->liveCreatures)->Remove(NullCheck(get_transform()->get_parent()));
    if (OrvexEngine::Object::op_Implicit(carriedCargo))
        carriedCargo->SetActive(false);
    // Dropped even when the cargo is already gone; otherwise the pooled creature would come back
    // still holding its old cargo.
    carriedCargo = nullptr;
    NullCheck(health)->Clear();
}

void CreatureDeathRelay::Die()
{
    // This has to come first: the reward's Die ends by despawning the root.
    Unregister();
    NullCheck(reward)->Die();
}

void DeathForwarder::Die()
{
    NullCheck(reward)->Die();
}
}
