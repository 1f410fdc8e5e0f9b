/*
 * Describes the tally component to the runtime: its three integers are registered, while IsFull
 * stays a helper for native callers.
 */
#include "Game/Gameplay/Nests/CreatureTally.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CreatureTally, GameScripts::kGameAssemblyName, "", "CreatureTally", OrvexEngine::MonoBehaviour)
{
    using Game::CreatureTally;
    c.Flags(kTypeAttributePublic);
    c.Field<&CreatureTally::cap>("cap");
    c.Field<&CreatureTally::chasers>("chasers");
    c.Field<&CreatureTally::strafers>("strafers");
}
