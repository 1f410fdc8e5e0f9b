#include "Game/Gameplay/Creatures/DetonateReceiver.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Game/Gameplay/Creatures/CreatureDeathRelay.h"
#include "Game/Gameplay/Creatures/CreatureRoot.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::DetonateReceiver, GameScripts::kGameAssemblyName, "", "DetonateReceiver", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::DetonateReceiver::Detonate>(Game::Names::kDetonateMethod);
}

namespace Game
{
void DetonateReceiver::Detonate(float power)
{
    (void)power;
    // The damage receiver's dead flag is the creature's one death per life: a creature killed
    // by the blast that is going off, or detonated twice, ends only once.
    CreatureDamageReceiver* receiver = xelcor::NullCheck(GetComponent<CreatureDamageReceiver>());
    if (receiver->dead)
        return;
    receiver->dead = true;
    CreatureRoot* root = xelcor::NullCheck(GetComponent<CreatureRoot>());
    xelcor::NullCheck(OrvexEngine::GameObject::GetComponent<CreatureDeathRelay>(xelcor::NullCheck(root->body)))->DieVirtual();
}
}
