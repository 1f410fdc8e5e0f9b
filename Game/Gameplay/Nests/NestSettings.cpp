/*
 * Registers a nest's settings and copies the launch direction and speed into a creature's
 * DirectionalMover; the colour and the weight table are only held here for the nests to read.
 */
#include "Game/Gameplay/Nests/NestSettings.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/SpawnWeightTable.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::NestSettings, GameScripts::kGameAssemblyName, "", "NestSettings", OrvexEngine::MonoBehaviour)
{
    using Game::NestSettings;
    c.Flags(kTypeAttributePublic);
    c.Field<&NestSettings::color>("color");
    c.Field<&NestSettings::launchDirection>("launchDirection");
    c.Field<&NestSettings::launchSpeed>("launchSpeed");
    c.Field<&NestSettings::weightTable>("weightTable");
    c.Method<&NestSettings::Launch>("Launch");
}

namespace Game
{
void NestSettings::Launch(OrvexEngine::Transform* creature)
{
    // Both the creature and its mover are required: if either is null, the null reference is
    // raised before a field is written.
    auto* mover = xelcor::NullCheck(xelcor::NullCheck(creature)->GetComponent<DirectionalMover>());
    mover->direction = launchDirection;
    mover->speed = launchSpeed;
}
}
