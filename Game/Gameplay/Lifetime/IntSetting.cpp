/*
 * Registers a component that holds a single integer, 1 by default, and does nothing with it
 * itself.
 */
#include "Game/Gameplay/Lifetime/IntSetting.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::IntSetting, GameScripts::kGameAssemblyName, "", "IntSetting", OrvexEngine::MonoBehaviour)
{
    using Game::IntSetting;
    c.Flags(kTypeAttributePublic);
    c.Field<&IntSetting::value>("value");
    c.Constructor<&IntSetting::_ctor>();
}
