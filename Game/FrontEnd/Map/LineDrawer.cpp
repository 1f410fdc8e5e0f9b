/*
 * Registers the three line flags as script fields; there is no logic here, so other map scripts
 * set them.
 */
#include "Game/FrontEnd/Map/LineDrawer.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::LineDrawer, GameScripts::kGameAssemblyName, "", "LineDrawer", OrvexEngine::MonoBehaviour)
{
    using Game::LineDrawer;
    c.Flags(kTypeAttributePublic);
    c.Field<&LineDrawer::run>("run");
    c.Field<&LineDrawer::keep>("keep");
    c.Field<&LineDrawer::ownLine>("ownLine");
}
