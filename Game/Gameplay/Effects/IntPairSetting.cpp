/*
 * Registers a component that holds two integers, which its constructor sets to 1 and 4 before any
 * saved values apply.
 */
#include "Game/Gameplay/Effects/IntPairSetting.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::IntPairSetting, GameScripts::kGameAssemblyName, "", "IntPairSetting", OrvexEngine::MonoBehaviour)
{
    using Game::IntPairSetting;
    c.Flags(kTypeAttributePublic);
    c.Field<&IntPairSetting::first>("first");
    c.Field<&IntPairSetting::second>("second");
    c.Constructor<&IntPairSetting::_ctor>();
    c.Method<&IntPairSetting::Start>("Start");
}
