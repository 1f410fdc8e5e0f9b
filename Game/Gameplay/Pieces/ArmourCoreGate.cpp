/*
 * Decides once, at start-up, whether the 2D collider on its own object begins switched off,
 * judging by the layers left on the LayeredArmour that armourObject carries. LayeredArmour::Break
 * turns its parent's collider on again.
 */
#include "Game/Gameplay/Pieces/ArmourCoreGate.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Pieces/LayeredArmour.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ArmourCoreGate, GameScripts::kGameAssemblyName, "", "ArmourCoreGate", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Field<&Game::ArmourCoreGate::armourObject>("armourObject");
    c.Method<&Game::ArmourCoreGate::Start>("Start", kMethodPrivate);
}

namespace Game
{
void ArmourCoreGate::Start()
{
    LayeredArmour* armour = xelcor::NullCheck(xelcor::NullCheck(armourObject)->GetComponent<LayeredArmour>());
    // With zero layers the collider keeps the state it was set up with.
    if (armour->layers >= 1)
        xelcor::NullCheck(GetComponent<OrvexEngine::Collider2D>())->set_enabled(false);
}
}
