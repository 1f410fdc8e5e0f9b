/*
 * Reacts to 2D trigger entries by comparing the entering collider's tag with the ship's, and
 * ignores whatever does not match.
 */
#include "Game/Gameplay/Diagnostics/ShipTagProbe.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ShipTagProbe, GameScripts::kGameAssemblyName, "", "ShipTagProbe", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::ShipTagProbe::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
}

namespace Game
{
void ShipTagProbe::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    // One string serves both the comparison and the new object, so the two tags cannot differ.
    System::String* shipTag = System::String::FromUtf8(Names::kShipTag);
    if (!xelcor::NullCheck(other)->CompareTag(shipTag))
        return;
    LogInfo(Names::kShipProbeLog);
    // Every matching entry creates another object, and no reference to it is kept here.
    xelcor::New<OrvexEngine::GameObject>()->set_tag(shipTag);
}
}
