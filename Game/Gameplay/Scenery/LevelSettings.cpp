/*
 * Registers two plain switches; TargetFollower reads them on every Update, so a change shows on
 * its next frame.
 */
#include "Game/Gameplay/Scenery/LevelSettings.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::LevelSettings, GameScripts::kGameAssemblyName, "", "LevelSettings", OrvexEngine::MonoBehaviour)
{
    using Game::LevelSettings;
    c.Flags(kTypeAttributePublic);
    c.Field<&LevelSettings::chosenFlag>("chosenFlag");
    c.Field<&LevelSettings::blendEnabled>("blendEnabled");
}
