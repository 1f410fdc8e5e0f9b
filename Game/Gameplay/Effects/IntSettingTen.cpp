/*
 * Registers a component that holds one integer, set to 10 by its constructor, and has no
 * behaviour.
 */
#include "Game/Gameplay/Effects/IntSettingTen.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::IntSettingTen, GameScripts::kGameAssemblyName, "", "IntSettingTen", OrvexEngine::MonoBehaviour)
{
    using Game::IntSettingTen;
    c.Flags(kTypeAttributePublic);
    c.Field<&IntSettingTen::value>("value");
    c.Constructor<&IntSettingTen::_ctor>();
}
